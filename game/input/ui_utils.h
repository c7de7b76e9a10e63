#pragma once
// The pointer-over-interface test of the input: whether an interface element lies under the
// primary pointer. The tap input skips such taps; the drag hand graphic hides over them.

#include <vector>

#include "engine/ui/ui_event_system.h"

namespace game {

class UIUtils {
public:
    /// Name of the layer of interface elements.
    static constexpr const char* UILayer = "UI";

    /// True when any interface element under the current pointer position is on the layer
    /// named "UI"; false when nothing is hit or there is no event system.
    static bool IsPointerOverUIElement();
    /// Interface elements under the current pointer position, top-most first (empty without an
    /// event system).
    static std::vector<nudge::UiRaycastHit> GetEventSystemRaycastResults();
    /// Layer number of the layer named UILayer (the interface layer when no layer has that name).
    static int UILayerNumber();
};

} // namespace game
