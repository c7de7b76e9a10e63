#pragma once
// Line breaking for interface labels: Latin text breaks at spaces, CJK text between characters,
// with the usual rules for punctuation. Pure logic; the caller supplies how wide a piece of text is.

#include <functional>
#include <string_view>
#include <vector>

namespace nudge {

/// One laid-out line: byte range [begin, end) of the input, trailing spaces and the newline excluded.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
    bool operator==(const LineRange& o) const { return begin == o.begin && end == o.end; }
};

class LineBreaker {
public:
    /// Width in pixels of a piece of the text. The view always points into the text given to
    /// Break (so piece.data() - text.data() is its byte offset, for styled measuring).
    using MeasureFn = std::function<float(std::string_view piece)>;

    /// Breaks text into lines no wider than maxWidth (a non-positive width means no limit;
    /// only newlines break then). A word wider than a line is cut between characters.
    static std::vector<LineRange> Break(std::string_view text, float maxWidth, const MeasureFn& measure);

    /// True for CJK ideographs, kana, hangul and full-width forms (a break may fall on either side).
    static bool IsCjk(char32_t cp);
    /// Punctuation that must not start a line (，。！？、；：）」』 and their Latin kin).
    static bool IsNoLineStart(char32_t cp);
    /// Punctuation that must not end a line (（「『 and their Latin kin).
    static bool IsNoLineEnd(char32_t cp);
    /// True when a line may break between the code points prev and next.
    static bool CanBreakBetween(char32_t prev, char32_t next);
};

} // namespace nudge
