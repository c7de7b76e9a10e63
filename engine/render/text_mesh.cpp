/*
 * Draws a block of text lines that moves, scales and turns with its object. Draw and ScreenBounds
 * each split and measure the text with the same size and weight, so a layout change in one must be
 * matched in the other. The widest line and the line count give the block's size, within which
 * Draw places each line.
 */
#include "engine/render/text_mesh.h"

#include <cmath>
#include <vector>

#include "engine/content/type_registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_device.h"

namespace nudge {

namespace {
// Empty lines are kept, so a trailing newline adds a blank line and an empty string gives one
// empty line.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}
} // namespace

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Inherit<Renderer>();
    t.Field("text", &TextMesh::text);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("color", &TextMesh::color);
    t.Field("bold", &TextMesh::bold);
    t.Field("outlineWidth", &TextMesh::outlineWidth);
    t.Field("outlineColor", &TextMesh::outlineColor);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("alignment", &TextMesh::alignment);
}
NUDGE_REGISTER_COMPONENT(TextMesh)

void TextMesh::Draw(RenderDevice& device) {
    if (text.empty()) return;
    const SceneObject& o = GetObject();
    // Only the y scale sizes the text, and its sign is dropped, so a flipped object does not give
    // a negative font size.
    float scale = std::fabs(o.LossyScale().y);
    if (scale <= 0.0f) return;
    TextStyle style;
    style.size = fontSize * scale;
    style.color = color;
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    style.outline = outlineWidth * scale;
    style.outlineColor = outlineColor;
    std::vector<std::string> lines = SplitLines(text);
    float lineH = device.Metrics(style).lineSkip;
    float blockW = 0.0f;
    std::vector<float> widths;
    for (const std::string& l : lines) {
        // All lines are measured before the first is drawn, because alignment needs the widest.
        widths.push_back(device.MeasureText(l, style).x);
        blockW = std::max(blockW, widths.back());
    }
    float blockH = lineH * float(lines.size());
    float rot = o.Rotation();
    Vec2 origin = o.Position().xy();
    // Block-local frame: x right, y up, the anchor at the object's position.
    for (size_t i = 0; i < lines.size(); ++i) {
        float left = -anchor.x * blockW + (blockW - widths[i]) * alignment;
        // Two lines of height 1 with anchor.y 0.5 have their tops at 1 and 0.
        float top = (1.0f - anchor.y) * blockH - lineH * float(i);
        Vec2 local{left, top};
        device.DrawTextLine(lines[i], origin + local.Rotated(rot), style, {0.0f, 0.0f}, rot);
    }
}

RectF TextMesh::ScreenBounds(RenderDevice& device) {
    // Generous: the block's diagonal around the anchor covers any rotation.
    const SceneObject& o = GetObject();
    float scale = std::fabs(o.LossyScale().y);
    TextStyle style;
    style.size = fontSize * scale;
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    std::vector<std::string> lines = SplitLines(text);
    float w = 0.0f;
    for (const std::string& l : lines) w = std::max(w, device.MeasureText(l, style).x);
    float h = device.Metrics(style).lineSkip * float(lines.size());
    // The full diagonal is the radius, not half of it, because the anchor may sit in a corner.
    float r = (std::sqrt(w * w + h * h) + outlineWidth * scale * 2.0f) * device.PixelsPerUnit();
    Vec2 c = device.WorldToScreen(device.View(), o.Position().xy());
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

} // namespace nudge
