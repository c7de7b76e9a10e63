#pragma once
// What the mechanism tests share: an engine whose bus events, sounds and haptics are recorded with
// the real and game time at which they came, and small pooled templates written as content text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/content_loader.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "game/audio/sounds_controller.h"
#include "game/core/event_manager.h"
#include "game/core/game_types.h"
#include "game/haptics/haptic_impact.h"

namespace game::testing {

/// One recorded call: bus event, sound or haptic, with the clocks when it came.
struct Record {
    std::string what;
    double real = 0.0;
    double game = 0.0;
};

class Recorded {
public:
    Recorded() {
        EventManager::SetObserver([this](std::string_view e, const nlohmann::json&) { Add(std::string(e)); });
        SoundsController::SetRecorder([this](std::string_view c) { Add(std::string(c)); });
        HapticImpact::SetRecorder([this](std::string_view c) { Add(std::string(c)); });
        // Stands in for the fade controller with fades off: the full-cover callback runs at once.
        EventManager::OnPlayFade.Add(HandlerKey{this}, [](Callback cb) {
            if (cb) cb();
        });
    }
    ~Recorded() {
        EventManager::SetObserver(nullptr);
        SoundsController::SetRecorder(nullptr);
        HapticImpact::SetRecorder(nullptr);
        EventManager::OnPlayFade.Remove(HandlerKey{this});
        nudge::Time::SetTimeScale(1.0f);
    }
    void Add(std::string what) {
        records.push_back({std::move(what), nudge::Time::RealTime(), nudge::Time::GameTime()});
    }
    int Count(const std::string& what) const {
        return int(std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.what == what; }));
    }
    /// Real seconds of the n-th (0-based) record named what; -1 when there is none.
    double RealAt(const std::string& what, int n = 0) const {
        for (const Record& r : records)
            if (r.what == what && n-- == 0) return r.real;
        return -1.0;
    }
    std::vector<Record> records;
};

/// A small template loaded from text (fails the test on load errors).
inline nudge::TemplateRef TemplateFromText(const std::string& text, const std::string& name) {
    RegisterAllContentTypes();
    nudge::LoadResult r = nudge::ContentLoader::LoadText(text, name);
    EXPECT_TRUE(r.Ok()) << (r.errors.empty() ? std::string("no content") : r.errors.front());
    return nudge::TemplateRef(r.content);
}

/// A one-object template named name (a plain marker, or a dynamic ball on the pooled layer).
inline nudge::TemplateRef MarkerTemplate(const std::string& name, bool body = false) {
    std::string components = body ? R"(, "layer": 4, "components": [ { "type": "RigidBody2D" },
        { "type": "CircleCollider2D", "fields": { "radius": 0.1 } } ])"
                                  : "";
    return TemplateFromText(
        R"({ "kind": "template", "version": 1, "root": { "name": ")" + name + "\"" + components + " } }",
        name + ".json");
}

} // namespace game::testing
