/*
 * Stands in for a real UiPainter so that tests can inspect what was drawn. Each draw override
 * builds a PaintCall and hands it to Add, which stamps the current clip state on it and appends it
 * to calls in draw order. SetClip leaves no entry of its own; it only changes what later calls are
 * stamped with. Nothing here empties calls, so entries pile up until the test clears them.
 */
#pragma once
// A painter that records what the interface draws and measures text as 10 px per Latin
// character and 20 px per CJK character (at any font size), line height = font size.

#include <string>
#include <vector>

#include "engine/ui/line_breaker.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/utf8.h"

namespace nudge::test {

// utf8::Next moves i past the character it returns, hence no increment in the loop header.
inline float FakeWidth(std::string_view s) {
    float w = 0.0f;
    for (size_t i = 0; i < s.size();) w += LineBreaker::IsCjk(utf8::Next(s, i)) ? 20.0f : 10.0f;
    return w;
}

struct PaintCall {
    std::string kind; // "rect", "fan", "sprite", "spritefan", "text"
    UiRect rect;
    Color color;
    std::string text; // text or sprite name
    bool clipped = false;
    // Meaningful only when clipped is true: after SetClip(nullptr) it still holds the last
    // rectangle.
    UiRect clip;
    float radius = 0.0f;
    std::vector<Vec2> points;
};

class FakePainter : public UiPainter {
public:
    std::vector<PaintCall> calls;

    void SetClip(const UiRect* clip) override {
        m_clipped = clip != nullptr;
        if (clip) m_clip = *clip;
    }
    void FillRect(const UiRect& r, Color c, float radius) override { Add({"rect", r, c, "", false, {}, radius, {}}); }
    void FillFan(const std::vector<Vec2>& pts, Color c) override { Add({"fan", {}, c, "", false, {}, 0.0f, pts}); }
    void DrawSprite(const std::string& s, const UiRect& r, const UiRect&, Color c) override {
        Add({"sprite", r, c, s, false, {}, 0.0f, {}});
    }
    void DrawSpriteFan(const std::string& s, const UiRect& r, const std::vector<Vec2>& fan, Color c) override {
        Add({"spritefan", r, c, s, false, {}, 0.0f, fan});
    }
    Vec2 SpriteSize(const std::string&) override { return {128.0f, 64.0f}; }
    float MeasureText(std::string_view t, int, bool bold) override { return FakeWidth(t) + (bold ? 0.0f : 0.0f); }
    float LineHeight(int fontSize) override { return float(fontSize); }
    // Y grows upwards, so the recorded rect starts one font size below topLeft: "ab" at (10, 100)
    // in size 20 gives {10, 80, 20, 20}.
    void DrawText(std::string_view t, Vec2 topLeft, int fontSize, bool, Color c) override {
        Add({"text",
             {topLeft.x, topLeft.y - float(fontSize), FakeWidth(t), float(fontSize)},
             c,
             std::string(t),
             false,
             {},
             0.0f,
             {}});
    }

private:
    void Add(PaintCall call) {
        call.clipped = m_clipped;
        call.clip = m_clip;
        calls.push_back(std::move(call));
    }
    bool m_clipped = false;
    UiRect m_clip;
};

} // namespace nudge::test
