#pragma once
// A text label: rich-text colour markup, our own line breaking (Latin at spaces, CJK between characters,
// punctuation rules) and nine alignments, drawn with the one CJK face that also covers Latin and digits.

#include <string>
#include <vector>

#include "engine/content/enum_table.h"
#include "engine/ui/graphic.h"
#include "engine/ui/line_breaker.h"
#include "engine/ui/rich_text.h"

namespace nudge {

/// Where the lines sit in the rectangle (numbering as content files spell it).
enum class TextAlignment : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
NUDGE_ENUM_TABLE(TextAlignment, {"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                 {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                 {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                 {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                 {"LowerRight", TextAlignment::LowerRight})

/// One laid-out line: its styled pieces and where it starts.
struct TextLine {
    struct Piece {
        std::string text;
        Color color;
        bool bold = false;
        float x = 0.0f; // left edge, canvas pixels
        float width = 0.0f;
    };
    std::vector<Piece> pieces;
    float top = 0.0f; // top edge, canvas pixels (y up)
    float width = 0.0f;
};

class Text : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }
    static void Describe(TypeBuilder<Text>& t);

    /// The label's text, with markup when RichTextEnabled (e.g. "关卡 <color=green>3</color>").
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// Size of the em square in canvas pixels (usual values 24..72).
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a) { m_alignment = a; }
    /// Whole label in bold (markup can add bold stretches).
    bool Bold() const { return m_bold; }
    void SetBold(bool on) { m_bold = on; }
    /// Whether <color>/<b> tags are interpreted (true) or shown literally.
    bool RichTextEnabled() const { return m_richText; }
    void SetRichTextEnabled(bool on) { m_richText = on; }
    /// Whether long lines wrap at the rectangle's width (false: only newlines break).
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool on) { m_wrap = on; }
    /// Multiplier of the font's line height.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float s) { m_lineSpacing = s; }

    /// Lays the label out in its unscaled layout rectangle with the painter's measurements (no
    /// drawing). Kept while the text, its settings, the rectangle and the painter's measure stamp
    /// stay the same; the reference holds until the next call.
    const std::vector<TextLine>& Layout(UiPainter& painter) const;
    /// Layouts computed so far (a kept layout is not counted again).
    uint64_t LayoutsComputed() const { return m_layoutsComputed; }
    void Draw(UiPainter& painter, Color tint) const override;

private:
    std::string m_text;
    int m_fontSize = 36;
    TextAlignment m_alignment = TextAlignment::UpperLeft;
    bool m_bold = false;
    bool m_richText = true;
    bool m_wrap = true;
    float m_lineSpacing = 1.0f;

    // What the kept layout was made from.
    struct LayoutKey {
        uint64_t stamp = 0;
        std::string text;
        int fontSize = 0;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool bold = false, richText = false, wrap = false;
        float lineSpacing = 0.0f;
        Color color;
        UiRect rect;
        bool operator==(const LayoutKey& o) const {
            return stamp == o.stamp && fontSize == o.fontSize && alignment == o.alignment && bold == o.bold &&
                   richText == o.richText && wrap == o.wrap && lineSpacing == o.lineSpacing && color == o.color &&
                   rect == o.rect && text == o.text;
        }
    };
    mutable LayoutKey m_layoutKey;
    mutable std::vector<TextLine> m_layout;
    mutable uint64_t m_layoutsComputed = 0;
};

} // namespace nudge
