// Level templates for flow tests, written as content files: a root with LevelData, the three
// stages, a tutorial, a start target (LevelStarter with a sprite as the zoom point) and
// optionally the level's own virtual camera.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_ref.h"
#include "engine/content/content_loader.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "game/core/flow_types.h"

namespace flowtest {

struct LevelOptions {
    bool gameplayOnly = false;
    bool tutOnDefault = false;
    /// Gives the level its own virtual camera (outside the stages) of this size; 0: none.
    float cameraSize = 0.0f;
};

/// Registers the types the test templates use (harmless when repeated).
inline void RegisterTemplateTypes() {
    game::RegisterFlowTypes();
    nudge::RegisterRenderTypes();
    nudge::RegisterUiTypes();
}

/// The template file text of level number (1-based).
inline std::string LevelTemplateText(int number, LevelOptions opt = {}) {
    const std::string b = opt.gameplayOnly ? "true" : "false";
    const std::string tut = opt.tutOnDefault ? "true" : "false";
    std::string camera;
    if (opt.cameraSize > 0.0f)
        camera = R"(, { "id": 8, "name": "LevelCamera", "transform": { "position": [0.5, 0.5, -10] },
                        "components": [ { "type": "VirtualCamera", "fields": { "orthographicSize": )" +
                 std::to_string(opt.cameraSize) + " } } ] }";
    return R"({ "kind": "template", "version": 1, "root": { "id": 1, "name": "level",
      "components": [ { "type": "LevelData", "fields": {
          "levelTitle": "Title )" +
           std::to_string(number) + R"(",
          "startScene": { "ref": 2 }, "playScene": { "ref": 3 }, "endScene": { "ref": 4 },
          "tutorial": { "ref": 5 }, "sprZoomPoint": { "ref": 7 },
          "tutOnDefault": )" +
           tut + R"(, "canOnlyShowGameplayScreen": )" + b + R"(,
          "sfxPreStart": "Level_01_PreStart", "sfxStart": "Level_01_Start", "sfxFinish": "Level_01_End" } } ],
      "children": [
        { "id": 2, "name": "Start", "children": [
            { "id": 6, "name": "StartTarget", "transform": { "position": [2, 3, 0] },
              "components": [ { "type": "LevelStarter" }, { "type": "SpriteRenderer", "id": 7 } ] } ] },
        { "id": 3, "name": "Play", "active": false },
        { "id": 4, "name": "End", "active": false },
        { "id": 5, "name": "Tutorial" })" +
           camera + R"(
      ] } })";
}

/// Loads a template from text; test failures name every error.
inline nudge::TemplateRef TemplateFromText(const std::string& text, const std::string& name) {
    nudge::LoadResult r = nudge::ContentLoader::LoadText(text, name);
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    return nudge::TemplateRef(r.content);
}

inline nudge::TemplateRef MakeLevel(int number, LevelOptions opt = {}) {
    return TemplateFromText(LevelTemplateText(number, opt), "level_" + std::to_string(number) + ".json");
}

inline nudge::TemplateRef MakeHand() {
    return TemplateFromText(R"({ "kind": "template", "version": 1, "root": { "id": 1, "name": "Hand" } })",
                            "hand.json");
}

} // namespace flowtest
