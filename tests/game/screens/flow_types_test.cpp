// The level-flow and screen behaviours as content sees them: names, fields with their
// defaults, and the operations the scene's buttons and callback lists call.
#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "game/core/flow_types.h"
#include "game/screens/ui_controller.h"

namespace {

TEST(FlowTypesTest, ComponentsFieldsAndOperations) {
    game::RegisterFlowTypes();
    struct Row {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> operations;
    };
    const Row rows[] = {
        {"UIController",
         {"views", "txtLevelNum", "txtLevelTitle", "btnShowTut", "btnSettingsClose", "tick"},
         {"PlayBtnClicked", "PlayBtnClickedInstant", "ShowLevelSelection", "BackFromSelectionScreen", "Home",
          "Pause", "SkipLevel", "LevelBack", "Retry", "Continue", "LevelSelectionFromCompletion",
          "OpenCrossPromoApp", "ResetTimeScale", "ShowTut", "CloseSettings"}},
        {"LevelData",
         {"levelTitle", "startScene", "playScene", "endScene", "tutorial", "sprZoomPoint", "hasLimiters",
          "tutOffOnDrag", "tutOnDefault", "sfxPreStart", "sfxStart", "sfxFinish", "canOnlyShowGameplayScreen"},
         {"LevelStart", "ShowTutorial", "LevelComplete"}},
        {"LevelController", {"startLoopLevel"}, {"PreLoadGame", "UnloadLevel"}},
        {"GameManager", {"limiter", "dragger", "vfxComplete"}, {"EnableDragger", "ReloadScene"}},
        {"FadeController", {"camera", "fadeScreen"}, {}},
        {"LevelStarter", {"isSelected"}, {"Selected", "StartLevel"}},
        {"HapticsController", {"hapticsDelay"}, {}},
        {"SoundsController", {}, {}},
    };
    for (const Row& r : rows) {
        const nudge::TypeInfo* t = nudge::TypeRegistry::Find(r.type);
        ASSERT_NE(t, nullptr) << r.type;
        for (const char* f : r.fields) EXPECT_NE(t->FindField(f), nullptr) << r.type << "." << f;
        for (const char* o : r.operations) EXPECT_NE(t->FindOperation(o), nullptr) << r.type << "." << o;
    }
    const nudge::TypeInfo* ui = nudge::TypeRegistry::Find("UIController");
    EXPECT_EQ(ui->FindField("views")->shape.Describe(), "list of record ViewRoot");
    EXPECT_EQ(ui->FindOperation("Pause")->arg, nudge::ArgKind::Bool);
    EXPECT_EQ(ui->Defaults()["canLoadLevelAutomatically"], true);
    const nudge::TypeInfo* level = nudge::TypeRegistry::Find("LevelData");
    EXPECT_EQ(level->Defaults()["sfxStart"], "Empty");
    EXPECT_EQ(level->Defaults()["hasLimiters"], true);
    EXPECT_EQ(nudge::TypeRegistry::Find("LevelController")->Defaults()["startLoopLevel"], 5);
}

TEST(FlowTypesTest, ViewsListFillsTheMap) {
    nudge::Engine engine;
    nudge::SceneObject* home = engine.CreateObject("Home");
    nudge::SceneObject* pause = engine.CreateObject("Pause");
    auto* ui = engine.CreateObject("UI")->AddComponent<game::UIController>();
    ui->SetViewList({{game::View::Home, home}, {game::View::Pause, pause}});
    EXPECT_EQ(ui->views.size(), 2u);
    EXPECT_EQ(ui->views[game::View::Pause].Get(), pause);
    const auto list = ui->ViewList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].view, game::View::Home);
    EXPECT_EQ(list[0].root.Get(), home);
}

} // namespace
