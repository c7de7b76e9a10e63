/*
 * Maps window pixels to the fixed 540 x 960 logical screen and back. A window size gives one scale
 * and two offsets, and the first test checks these with the bar flags, the picture's corners and a
 * round trip of one point. The other two tests cover points on the bars and a window of zero size.
 */
#include <gtest/gtest.h>

#include "engine/platform/letterbox.h"

namespace nudge {
namespace {

TEST(Letterbox, FitsThePortraitScreenIntoAnyWindow) {
    struct Case {
        const char* what;
        float w, h;
        float scale, offsetX, offsetY;
        bool pillar, letter;
    };
    // The scale is the smaller of w / 540 and h / 960, and each offset is half of what is left
    // over. For 1920 x 1080 that is 1.125, a picture 607.5 wide and bars of (1920 - 607.5) / 2 =
    // 656.25.
    const Case cases[] = {
        {"exact size", 540, 960, 1.0f, 0, 0, false, false},
        {"double size (high DPI)", 1080, 1920, 2.0f, 0, 0, false, false},
        {"wide window: pillarbox", 1000, 960, 1.0f, 230, 0, true, false},
        {"tall window: letterbox", 540, 1160, 1.0f, 0, 100, false, true},
        {"landscape desktop", 1920, 1080, 1.125f, 656.25f, 0, true, false},
        {"small window", 270, 600, 0.5f, 0, 60, false, true},
    };
    for (const Case& c : cases) {
        Letterbox b(c.w, c.h);
        EXPECT_FLOAT_EQ(b.Scale(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(b.OffsetX(), c.offsetX) << c.what;
        EXPECT_FLOAT_EQ(b.OffsetY(), c.offsetY) << c.what;
        EXPECT_EQ(b.IsPillarbox(), c.pillar) << c.what;
        EXPECT_EQ(b.IsLetterbox(), c.letter) << c.what;
        // The picture's corners land on the logical screen's corners, and back.
        Vec2 topLeft = b.WindowToLogical({c.offsetX, c.offsetY});
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(topLeft.y, 0.0f, 1e-3f) << c.what;
        Vec2 br = b.WindowToLogical({c.w - c.offsetX, c.h - c.offsetY});
        EXPECT_NEAR(br.x, 540.0f, 1e-3f) << c.what;
        EXPECT_NEAR(br.y, 960.0f, 1e-3f) << c.what;
        Vec2 p{123.0f, 456.0f};
        Vec2 back = b.WindowToLogical(b.LogicalToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f) << c.what;
        EXPECT_NEAR(back.y, p.y, 1e-3f) << c.what;
    }
}

TEST(Letterbox, PointsOnTheBarsFallOutsideTheScreen) {
    Letterbox b(1000, 960); // bars of 230 px left and right
    EXPECT_FALSE(b.ContainsWindowPoint({100, 500}));
    EXPECT_TRUE(b.ContainsWindowPoint({500, 500}));
    EXPECT_FALSE(b.ContainsWindowPoint({900, 500}));
    Vec2 onBar = b.WindowToLogical({100, 500});
    // At scale 1 the conversion only subtracts the bar: 100 - 230 = -130. It does not clamp by
    // itself; ClampToScreen pulls x to 0 and leaves y alone.
    EXPECT_LT(onBar.x, 0.0f);
    EXPECT_EQ(b.ClampToScreen(onBar), (Vec2{0.0f, 500.0f}));
    EXPECT_EQ(b.WindowToLogical({500, 500}), (Vec2{270.0f, 500.0f}));
}

TEST(Letterbox, DegenerateWindowsDoNotDivideByZero) {
    // A plain fit would give scale 0 here, and dividing by it would yield NaN or infinity.
    Letterbox b(0, 0);
    Vec2 p = b.WindowToLogical({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
} // namespace nudge
