#pragma once
// Clips everything below its object to its RectTransform's rectangle, for drawing and for the
// pointer (a scroll view's viewport carries one).

#include "engine/core/component.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class RectMask : public Component {
public:
    const char* TypeName() const override { return "RectMask"; }
    static void Describe(TypeBuilder<RectMask>& t);
};

} // namespace nudge
