#pragma once
// Rich-text markup of interface labels: <color=name|#RRGGBB|#RRGGBBAA>...</color>, <b>...</b>,
// and <i>/<size> tags that are accepted and dropped. Unknown or stray tags stay as literal text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace nudge {

/// A stretch of the plain text drawn in one style: byte range [begin, end) of ParsedText::plain.
struct TextRun {
    size_t begin = 0;
    size_t end = 0;
    Color color;
    bool bold = false;
};

/// Markup with the tags taken out: the text to draw and its styled runs in order (no empty runs).
struct ParsedText {
    std::string plain;
    std::vector<TextRun> runs;
};

class RichText {
public:
    /// Parses markup; text outside any tag gets baseColor and baseBold, and a tag's colour keeps
    /// baseColor's alpha as a factor (a fading label fades its coloured stretches too). With richText false the
    /// markup is taken literally as one run.
    static ParsedText Parse(std::string_view markup, Color baseColor, bool baseBold = false, bool richText = true);
    /// Parses a colour value: a name ("green", "red", ...) or #RGB, #RRGGBB, #RRGGBBAA. False when unknown.
    static bool ParseColor(std::string_view value, Color& out);
    /// The markup without its tags.
    static std::string StripTags(std::string_view markup);
};

} // namespace nudge
