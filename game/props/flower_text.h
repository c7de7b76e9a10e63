#pragma once
// A flower whose plucked petals show texts: each pluck spawns a copy of a label with the next text.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
} // namespace nudge

namespace game {

/// Anywhere in a level; a petal's callback list calls OnPetalPluck.
class FlowerText : public nudge::Behaviour {
public:
    /// Parent of the spawned labels (they take its space).
    nudge::Handle<nudge::SceneObject> canvas;
    /// The label copied at each pluck (usually an inactive object with a TextMesh or a Text):
    /// its local pose becomes the copy's pose under canvas.
    nudge::Handle<nudge::SceneObject> text;
    /// One text per petal, in pluck order.
    std::vector<std::string> petalTexts;
    /// The label spawned last.
    nudge::Handle<nudge::SceneObject> spawnedText;
    /// Plucks so far.
    int petalCounter = 0;

    /// Spawns the next label from the object pool with the next text and shows it; nothing once
    /// every text was shown.
    void OnPetalPluck();

    /// Fields and operations for content files.
    static void Describe(nudge::TypeBuilder<FlowerText>& t);
    const char* TypeName() const override { return "FlowerText"; }

private:
    bool m_warned = false;
};

} // namespace game
