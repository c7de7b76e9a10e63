#pragma once
// Stacks the active children of its element from the top down with padding and spacing, and
// (by default) sizes its own height to fit them: the content of a vertical scroll list.

#include "engine/core/component.h"

namespace nudge {

template <typename T>
class TypeBuilder;

class VerticalLayout : public Component {
public:
    const char* TypeName() const override { return "VerticalLayout"; }
    static void Describe(TypeBuilder<VerticalLayout>& t);

    /// Empty space inside the element's edges, in pixels.
    float PaddingLeft() const { return m_paddingLeft; }
    float PaddingRight() const { return m_paddingRight; }
    float PaddingTop() const { return m_paddingTop; }
    float PaddingBottom() const { return m_paddingBottom; }
    void SetPadding(float left, float right, float top, float bottom) {
        m_paddingLeft = left;
        m_paddingRight = right;
        m_paddingTop = top;
        m_paddingBottom = bottom;
    }
    /// Gap between two children in pixels.
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) { m_spacing = s; }
    /// Children get the inner width (true) or keep their own width, centred (false).
    bool ControlChildWidth() const { return m_controlChildWidth; }
    void SetControlChildWidth(bool on) { m_controlChildWidth = on; }
    /// The element's height follows its children (true) or stays as set (false).
    bool FitHeight() const { return m_fitHeight; }
    void SetFitHeight(bool on) { m_fitHeight = on; }

    /// Places the children now (inner layouts first). Children are anchored to the top-left
    /// corner; each child's anchoredPosition.y is then negative, measured down from the top.
    void Apply();
    /// Height the children need, padding included.
    float PreferredHeight() const;

private:
    float m_paddingLeft = 0.0f;
    float m_paddingRight = 0.0f;
    float m_paddingTop = 0.0f;
    float m_paddingBottom = 0.0f;
    float m_spacing = 0.0f;
    bool m_controlChildWidth = true;
    bool m_fitHeight = true;
};

} // namespace nudge
