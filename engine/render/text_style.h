#pragma once
// How one line of text is drawn: size, colour and weight. The face is the one CJK face of the game.

#include "engine/core/math.h"

namespace nudge {

enum class FontWeight { Regular = 0, Bold = 1 };

struct TextStyle {
    /// Font size in the units of the current drawing space (screen pixels, or world units in
    /// world space). Usual UI values 20..64 px.
    float size = 32.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    FontWeight weight = FontWeight::Regular;
    /// Width of a dark outline around the glyphs in the same units (0 = none).
    float outline = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

/// Vertical metrics of a font at one size, in the units of the space they were asked in.
struct TextMetrics {
    float ascent = 0.0f;   ///< baseline to the top of the tallest glyphs (positive)
    float descent = 0.0f;  ///< baseline to the bottom of the lowest glyphs (positive)
    float lineSkip = 0.0f; ///< recommended distance between two baselines
};

} // namespace nudge
