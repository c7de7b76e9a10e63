// The level-flow and screen behaviours as content sees them: names, fields with their
// defaults, and the operations the scene's buttons and callback lists call.
#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/content/content_loader.h"
#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/core/game_manager.h"
#include "game/fade/fade_controller.h"
#include "game/core/flow_types.h"
#include "game/screens/ui_controller.h"
#include "monetization/config/remote_config.h"

namespace {

// Checks the surface that scene files rely on, first by name and then in use. One test looks types
// up in the registry and checks their fields, operations and defaults. Another passes views into
// the controller as a list and reads them back as a map and as a list. The last parses a scene
// text, instantiates it and follows the resolved references from each controller to its objects.
// Types are registered before they are looked up or parsed, and the engine exists before the scene
// is instantiated.
TEST(FlowTypesTest, ComponentsFieldsAndOperations) {
    game::RegisterFlowTypes();
    // Names are spelled as a scene file spells them. The check runs one way: a listed name must be
    // registered, but a registered name that is not listed here goes unmentioned.
    struct Row {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> operations;
    };
    const Row rows[] = {
        {"UIController",
         {"views", "txtLevelNum", "txtLevelTitle", "btnShowTut", "btnSettingsClose", "tick"},
         {"PlayBtnClicked", "PlayBtnClickedInstant", "ShowLevelSelection", "BackFromSelectionScreen", "Home", "Pause",
          "SkipLevel", "LevelBack", "Retry", "Continue", "LevelSelectionFromCompletion", "OpenCrossPromoApp",
          "ResetTimeScale", "ShowTut", "CloseSettings"}},
        {"LevelData",
         {"levelTitle", "startScene", "playScene", "endScene", "tutorial", "sprZoomPoint", "hasLimiters",
          "tutOffOnDrag", "tutOnDefault", "sfxPreStart", "sfxStart", "sfxFinish", "canOnlyShowGameplayScreen"},
         {"LevelStart", "ShowTutorial", "LevelComplete"}},
        {"LevelController", {"startLoopLevel"}, {"PreLoadGame", "UnloadLevel"}},
        {"GameManager", {"limiter", "dragger", "vfxComplete"}, {"EnableDragger", "ReloadScene"}},
        {"FadeController", {"camera", "fadeScreen"}, {}},
        {"LevelStarter", {"isSelected"}, {"Selected", "StartLevel"}},
    };
    for (const Row& r : rows) {
        const nudge::TypeInfo* t = nudge::TypeRegistry::Find(r.type);
        // A missing type stops the test because the pointer is used right after, while a missing
        // field or operation only adds a failure, so one run reports all the absent names of a
        // type.
        ASSERT_NE(t, nullptr) << r.type;
        for (const char* f : r.fields) EXPECT_NE(t->FindField(f), nullptr) << r.type << "." << f;
        for (const char* o : r.operations) EXPECT_NE(t->FindOperation(o), nullptr) << r.type << "." << o;
    }
    const nudge::TypeInfo* ui = nudge::TypeRegistry::Find("UIController");
    // The component keeps its views in a map, but content sees a list of records, which is why the
    // scene text below writes an array of view and root pairs.
    EXPECT_EQ(ui->FindField("views")->shape.Describe(), "list of record ViewRoot");
    // The bool argument lets one operation serve both the pause and the resume button.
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
    // The list form is the content-side door to the map: two pairs in must give two map entries,
    // and ViewList must give the same pairs back with Home first.
    ui->SetViewList({{game::View::Home, home}, {game::View::Pause, pause}});
    EXPECT_EQ(ui->views.size(), 2u);
    EXPECT_EQ(ui->views[game::View::Pause].Get(), pause);
    const auto list = ui->ViewList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].view, game::View::Home);
    EXPECT_EQ(list[0].root.Get(), home);
}

TEST(FlowTypesTest, SceneFileWiresTheControllersToTheirObjects) {
    // The scene text mixes flow, render and UI components, so all three sets are registered before
    // it is parsed.
    game::RegisterFlowTypes();
    nudge::RegisterRenderTypes();
    nudge::RegisterUiTypes();
    // References use one id space for objects and components: 20 is a whole object, 13 is the Text
    // inside object 12. They also point forward, to ids that are declared later in the text.
    const char* text = R"({ "kind": "scene", "version": 1, "objects": [
      { "id": 1, "name": "Managers", "components": [
          { "type": "GameManager", "fields": { "dragger": { "ref": 20 }, "vfxComplete": { "ref": 21 } } },
          { "type": "UIController", "fields": {
              "views": [ { "view": "Home", "root": { "ref": 10 } }, { "view": "InGame", "root": { "ref": 11 } } ],
              "txtLevelNum": { "ref": 13 }, "btnShowTut": { "ref": 15 }, "tick": { "ref": 17 } } },
          { "type": "FadeController", "fields": { "camera": { "ref": 31 }, "fadeScreen": { "ref": 33 } } } ] },
      { "id": 10, "name": "HomeView", "active": false },
      { "id": 11, "name": "InGameView", "active": false, "children": [
          { "id": 12, "name": "LevelNum", "components": [ { "type": "Text", "id": 13 } ] },
          { "id": 14, "name": "Hint", "components": [ { "type": "Button", "id": 15 } ] } ] },
      { "id": 16, "name": "Tick", "active": false, "components": [ { "type": "SpriteRenderer", "id": 17 } ] },
      { "id": 20, "name": "Dragger", "active": false },
      { "id": 21, "name": "VfxComplete", "active": false },
      { "id": 30, "name": "MainCamera", "components": [ { "type": "VirtualCamera", "id": 31 } ] },
      { "id": 32, "name": "Cover", "active": false, "components": [ { "type": "Image", "id": 33 } ] } ] })";
    nudge::LoadResult r = nudge::ContentLoader::LoadText(text, "scene.json");
    // Each load error becomes its own failure before the assertion below stops the test, so the
    // reason for missing content is printed.
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.content);
    nudge::Engine engine;
    // The configuration is static and outlives a test, so it is reset first and then changed; the
    // other order would lose the change. With the first-time flag off, start-up shows the home
    // view instead of loading a level, which this scene could not supply.
    monetization::RemoteConfig::ResetToInitialValues();
    monetization::RemoteConfig::isFirstTimeGameplay = false;
    nudge::InstantiateScene(*r.content);
    // One frame lets start-up run; the home view becoming active and the hint button getting its
    // listener both depend on it.
    engine.RunFrames(1, 0.02);
    auto* ui = game::UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->views.size(), 2u);
    EXPECT_EQ(ui->views[game::View::InGame]->Name(), "InGameView");
    EXPECT_TRUE(engine.Find("HomeView")); // start-up showed the home screen
    EXPECT_EQ(ui->txtLevelNum->GetObject().Name(), "LevelNum");
    EXPECT_EQ(ui->tick->GetObject().Name(), "Tick");
    ASSERT_TRUE(ui->btnShowTut);
    EXPECT_EQ(ui->btnShowTut->OnClick().ListenerCount(), 1u); // the hint is bound while the controller is active
    auto* gm = engine.FindFirst<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->dragger->Name(), "Dragger");
    auto* fade = engine.FindFirst<game::FadeController>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->camera->GetObject().Name(), "MainCamera");
    EXPECT_EQ(fade->fadeScreen->GetObject().Name(), "Cover");
}

} // namespace
