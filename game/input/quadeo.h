#pragma once
// The draggable-body behaviour: marks a physics body the player can grab and drag.

#include "engine/core/behaviour.h"

namespace game {

class QUADEO : public nudge::Behaviour {
public:
};

} // namespace game
