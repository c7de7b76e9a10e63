#pragma once
// A test button's handler that opens the mediation SDK's debugger page.

#include "engine/core/behaviour.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace monetization {

class MaxDebugger : public nudge::Behaviour {
public:
    void ShowMaxDebugger();

    static void Describe(nudge::TypeBuilder<MaxDebugger>& t);
    const char* TypeName() const override { return "MaxDebugger"; }
};

} // namespace monetization
