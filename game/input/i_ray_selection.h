#pragma once
// What a tap can select: the tap input calls Selected() on a behaviour of the object under a tap.

namespace game {

/// A behaviour that reacts to being tapped (the level's start target is one).
class IRaySelection {
public:
    virtual ~IRaySelection() = default;
    /// The player tapped this object's collider (not over the interface).
    virtual void Selected() = 0;
};

} // namespace game
