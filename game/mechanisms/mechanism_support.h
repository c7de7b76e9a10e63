#pragma once
// Small lookups the mechanisms share: the effects volume from the sound switch, and the first
// component of a type in the scene.

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "tools/global_prefs/global_prefs.h"

namespace game {

/// Volume of a mechanism's own audio source: 1 while sound is on, 0 while off.
inline float SoundPreferenceVolume() { return vandrel::tools::GlobalPrefs::Sound() != 0 ? 1.0f : 0.0f; }

/// The first active T in the engine's scene tree, roots in order, depth first; nullptr when none.
template <typename T>
T* FindInScene(nudge::Engine& engine) {
    for (nudge::SceneObject* root : engine.Roots())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

} // namespace game
