#pragma once
// Asks the system's font configuration (fc-match) for the file of a font pattern. The program is
// started directly with its arguments, never through a shell, so a pattern is only ever a pattern.

#include <string>

namespace nudge {

class FontMatch {
public:
    /// The font file fc-match picks for pattern ("Noto Sans CJK SC:style=Bold"), or "" when
    /// fc-match is missing, fails or names a file that does not exist.
    static std::string FileFor(const std::string& pattern);
};

} // namespace nudge
