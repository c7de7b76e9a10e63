#pragma once
// A behaviour kept for scenes that carry it; it has no fields and does nothing.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class FacebookObject : public nudge::Behaviour {
public:
    static void Describe(nudge::TypeBuilder<FacebookObject>& t);
    const char* TypeName() const override { return "FacebookObject"; }
};

} // namespace monetization
