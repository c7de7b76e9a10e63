/*
 * Turns a label's text into styled, positioned pieces and paints them. Layout parses the markup
 * into plain text plus runs, breaks the plain text into lines, then places each run's share of a
 * line by the alignment. Draw maps those pieces through the element's scale to the canvas. The
 * finished lines are kept beside the inputs they came from, so a redraw with nothing changed skips
 * the work.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/content/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace nudge {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>();
    t.Property("text", &Text::SetText, &Text::GetText);
    t.Property("fontSize", &Text::SetFontSize, &Text::FontSize);
    t.Property("alignment", &Text::SetAlignment, &Text::Alignment);
    t.Property("bold", &Text::SetBold, &Text::Bold);
    t.Property("richText", &Text::SetRichTextEnabled, &Text::RichTextEnabled);
    t.Property("wrap", &Text::SetWrap, &Text::Wrap);
    t.Property("lineSpacing", &Text::SetLineSpacing, &Text::LineSpacing);
}
NUDGE_REGISTER_COMPONENT(Text)

const std::vector<TextLine>& Text::Layout(UiPainter& painter) const {
    // Laid out unscaled; Draw maps the result through the element's scale.
    auto* rt = GetRectTransform();
    UiRect rect = rt ? rt->LayoutRect() : UiRect{};
    // Holds every input the layout reads, since one left out would keep old lines showing after it
    // changed. The colour counts because it is baked into the pieces.
    LayoutKey key{painter.MeasureStamp(), m_text,     m_fontSize, m_alignment, m_bold, m_richText, m_wrap,
                  m_lineSpacing,          GetColor(), rect};
    // A stamp of 0 is never matched, so such a painter gets a fresh layout on each call.
    if (key.stamp != 0 && key == m_layoutKey) return m_layout;
    m_layoutKey = std::move(key);
    ++m_layoutsComputed;
    std::vector<TextLine>& lines = m_layout;
    lines.clear();
    ParsedText parsed = RichText::Parse(m_text, GetColor(), m_bold, m_richText);
    const std::string& plain = parsed.plain;

    // Width of a stretch of the plain text, measured run by run so bold stretches count as bold.
    auto forPieces = [&](size_t begin, size_t end, auto&& fn) {
        // Clips each run to the range: runs [0, 3) and [3, 8) asked for [2, 5) give [2, 3) and [3,
        // 5).
        for (const TextRun& run : parsed.runs) {
            size_t b = std::max(begin, run.begin), e = std::min(end, run.end);
            if (b < e) fn(run, b, e);
        }
    };
    auto measure = [&](std::string_view piece) {
        // Pointer subtraction gives the offset, so a piece must be a view into plain, not a copy.
        size_t begin = size_t(piece.data() - plain.data());
        float w = 0.0f;
        forPieces(begin, begin + piece.size(), [&](const TextRun& run, size_t b, size_t e) {
            w += painter.MeasureText(std::string_view(plain).substr(b, e - b), m_fontSize, run.bold);
        });
        return w;
    };
    std::vector<LineRange> ranges = LineBreaker::Break(plain, m_wrap ? rect.width : 0.0f, measure);

    const float lineHeight = painter.LineHeight(m_fontSize) * m_lineSpacing;
    const float total = lineHeight * float(ranges.size());
    // Relies on the enum counting row by row in threes: LowerCenter is 7, so row 7 / 3 = 2 and
    // column 7 % 3 = 1.
    const int row = int(m_alignment) / 3, column = int(m_alignment) % 3;
    // Y points up and lines go down from here. Two 40-pixel lines centred on y = 100 start at 100
    // + 80 / 2 = 140.
    float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + total * 0.5f : rect.y + total;
    for (const LineRange& range : ranges) {
        TextLine line;
        line.top = top;
        forPieces(range.begin, range.end, [&](const TextRun& run, size_t b, size_t e) {
            TextLine::Piece p;
            p.text = plain.substr(b, e - b);
            p.color = run.color;
            p.bold = run.bold;
            p.width = painter.MeasureText(p.text, m_fontSize, run.bold);
            line.width += p.width;
            line.pieces.push_back(std::move(p));
        });
        float x = column == 0 ? rect.x : column == 1 ? rect.Center().x - line.width * 0.5f : rect.XMax() - line.width;
        for (auto& p : line.pieces) {
            p.x = x;
            x += p.width;
        }
        lines.push_back(std::move(line));
        top -= lineHeight;
    }
    return lines;
}

void Text::Draw(UiPainter& painter, Color tint) const {
    auto* rt = GetRectTransform();
    if (m_text.empty() || !rt) return;
    // A scaled label (a pulsing title) draws its glyphs at the scaled size.
    const float scale = rt->CanvasScale().y;
    // Font size 36 at scale 0.5 draws at 18; the floor of 1 covers scales near zero.
    const int size = std::max(1, int(std::lround(float(m_fontSize) * scale)));
    for (const TextLine& line : Layout(painter))
        for (const auto& p : line.pieces) {
            Color c = Multiply(p.color, tint);
            if (c.a > 0.0f) painter.DrawText(p.text, rt->LayoutToCanvas({p.x, line.top}), size, p.bold, c);
        }
}

} // namespace nudge
