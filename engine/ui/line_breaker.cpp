#include "engine/ui/line_breaker.h"

#include "engine/ui/utf8.h"

namespace nudge {

namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\r' || cp == 0x3000; }

struct Cp {
    char32_t value;
    size_t begin;
    size_t end;
};

} // namespace

bool LineBreaker::IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FFF) || // radicals
           (cp >= 0x3000 && cp <= 0x303F) || // CJK symbols and punctuation
           (cp >= 0x3040 && cp <= 0x30FF) || // kana
           (cp >= 0x3100 && cp <= 0x31FF) || // bopomofo, kana extensions
           (cp >= 0x3400 && cp <= 0x4DBF) || // extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) || // unified ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) || // hangul
           (cp >= 0xF900 && cp <= 0xFAFF) || // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) || // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) || // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF); // supplementary ideographs
}

bool LineBreaker::IsNoLineStart(char32_t cp) {
    switch (cp) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'〕':
        case U'］':
        case U'｝':
        case U'”':
        case U'’':
        case U'…':
        case U'～':
        case U'·':
        case U'．':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
        case U'}':
        case U'%': return true;
        default: return false;
    }
}

bool LineBreaker::IsNoLineEnd(char32_t cp) {
    switch (cp) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'《':
        case U'〈':
        case U'〔':
        case U'［':
        case U'｛':
        case U'“':
        case U'‘':
        case U'(':
        case U'[':
        case U'{': return true;
        default: return false;
    }
}

bool LineBreaker::CanBreakBetween(char32_t prev, char32_t next) {
    if (IsSpace(next)) return false; // spaces stay at the end of the line they follow
    if (IsNoLineStart(next) || IsNoLineEnd(prev)) return false;
    if (IsSpace(prev)) return true;
    return IsCjk(prev) || IsCjk(next);
}

std::vector<LineRange> LineBreaker::Break(std::string_view text, float maxWidth, const MeasureFn& measure) {
    std::vector<LineRange> lines;
    std::vector<Cp> cps;
    for (size_t i = 0; i < text.size();) {
        size_t b = i;
        char32_t c = utf8::Next(text, i);
        cps.push_back({c, b, i});
    }
    const bool limited = maxWidth > 0.0f;

    // Emits the line of code points [from, to) with trailing spaces dropped.
    auto emit = [&](size_t from, size_t to) {
        size_t last = to;
        while (last > from && IsSpace(cps[last - 1].value)) --last;
        size_t b = from < cps.size() ? cps[from].begin : text.size();
        size_t e = last > from ? cps[last - 1].end : b;
        lines.push_back({b, e});
    };
    auto width = [&](size_t from, size_t to) {
        size_t last = to;
        while (last > from && IsSpace(cps[last - 1].value)) --last;
        if (last <= from) return 0.0f;
        return measure(text.substr(cps[from].begin, cps[last - 1].end - cps[from].begin));
    };
    auto skipSpaces = [&](size_t k) {
        while (k < cps.size() && IsSpace(cps[k].value)) ++k;
        return k;
    };

    size_t start = 0;   // first code point of the current line
    size_t lastFit = 0; // best break opportunity found so far for this line (0 = none yet)
    size_t k = 0;
    bool haveFit = false;
    while (k <= cps.size()) {
        bool atEnd = k == cps.size();
        bool newline = !atEnd && cps[k].value == U'\n';
        // Is position k (between k-1 and k) a place where the line may end?
        bool opportunity = atEnd || newline || (k > start && CanBreakBetween(cps[k - 1].value, cps[k].value));
        if (!opportunity || k == start) {
            if (newline && k == start) { // empty line
                emit(start, k);
                start = k + 1;
                haveFit = false;
            }
            ++k;
            continue;
        }
        if (!limited || width(start, k) <= maxWidth) {
            if (atEnd || newline) {
                emit(start, k);
                if (atEnd) break;
                start = k + 1;
                haveFit = false;
                ++k;
                continue;
            }
            lastFit = k;
            haveFit = true;
            ++k;
            continue;
        }
        // The piece up to k does not fit.
        if (haveFit) {
            emit(start, lastFit);
            start = skipSpaces(lastFit);
            haveFit = false;
            k = start;
            continue;
        }
        // Not even the first piece fits: cut it between characters (at least one per line).
        size_t cut = start + 1;
        while (cut < k && width(start, cut + 1) <= maxWidth) ++cut;
        // Keep the punctuation rules inside the cut too, where a shorter line allows it.
        while (cut > start + 1 && cut < cps.size() &&
               (IsNoLineStart(cps[cut].value) || IsNoLineEnd(cps[cut - 1].value)))
            --cut;
        emit(start, cut);
        start = skipSpaces(cut);
        // The cut line already ended at this newline: do not emit an empty line for it.
        if (start < cps.size() && cps[start].value == U'\n') ++start;
        k = start;
    }
    if (lines.empty()) lines.push_back({0, 0});
    return lines;
}

} // namespace nudge
