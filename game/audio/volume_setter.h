#pragma once
// Mutes a level's own audio source when the player switched sound off: before its first frame
// the source on the same object gets the stored sound switch (1 or 0) as its volume.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// Sound switch applied to the object's own source.
class VolumeSetter : public nudge::Behaviour {
public:
    static void Describe(nudge::TypeBuilder<VolumeSetter>& t);
    const char* TypeName() const override { return "VolumeSetter"; }

protected:
    void OnStart() override;
};

} // namespace game
