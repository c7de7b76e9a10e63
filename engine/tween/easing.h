#pragma once
// Easing curves for value animations: maps the linear progress t in [0, 1] of a tween to the
// eased progress (0 at t = 0, 1 at t = 1; back and elastic curves overshoot in between).

#include <string>

#include "engine/content/enum_table.h"

namespace nudge {

/// The named easing curves. Content spells them by Easing::Name ("Linear", "InQuad", ...).
enum class Ease : unsigned char {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
NUDGE_ENUM_TABLE(Ease, {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
                 {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
                 {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
                 {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
                 {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
                 {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
                 {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
                 {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
                 {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
                 {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
                 {"InOutBounce", Ease::InOutBounce})

class Easing {
public:
    /// Overshoot of the back curves when none is given (about 10% past the end for OutBack).
    static constexpr float kDefaultOvershoot = 1.70158f;
    /// Number of named curves (for tables and content checks).
    static constexpr int kCount = int(Ease::InOutBounce) + 1;

    /// Eased progress for t (clamped to [0, 1]); overshoot only matters for the back curves.
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

    /// Name of a curve as content files spell it ("InOutQuad").
    static const char* Name(Ease ease);
    /// Reads a curve name (exact spelling); false and out unchanged when unknown.
    static bool FromName(const std::string& name, Ease& out);

    /// Curve given to new tweens that set none. OutQuad unless configured otherwise.
    static Ease Default() { return s_default; }
    static void SetDefault(Ease ease) { s_default = ease; }

private:
    static inline Ease s_default = Ease::OutQuad;
};

} // namespace nudge
