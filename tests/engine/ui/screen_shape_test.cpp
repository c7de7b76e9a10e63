// Screens of other shapes than 9:16: the logical screen grows on one axis, canvases follow it so
// edge anchors stay on the edges, the safe area keeps flagged elements clear of notches, and the
// world camera keeps its scale and shows more around the reference view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace nudge {
namespace {

struct ShapeCase {
    const char* what;
    float windowWidth, windowHeight;
    int width, height;
};

TEST(ScreenShape, TheReferenceGrowsOnOneAxisToTheWindowsShape) {
    const std::vector<ShapeCase> cases = {
        {"9:16 at the reference size", 540, 960, 540, 960},
        {"9:16 at phone resolution", 1080, 1920, 540, 960},
        {"9:19.5 phone", 1080, 2340, 540, 1170},
        {"3:4 tablet", 1536, 2048, 720, 960},
        {"landscape desktop", 1920, 1080, 1707, 960},
        {"zero-sized window", 0, 0, 540, 960},
        {"not a number", std::nanf(""), 960, 540, 960},
        {"a sliver is held to 1:4", 10, 4000, 540, 2160},
    };
    for (const ShapeCase& c : cases) {
        ScreenExtent e = Screen::FitReference(c.windowWidth, c.windowHeight);
        EXPECT_EQ(e.width, c.width) << c.what;
        EXPECT_EQ(e.height, c.height) << c.what;
    }
}

class ScreenShapeUi : public test::UiFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        UiFixture::TearDown();
    }
    RectTransform* Corner(Vec2 anchor, bool safe) {
        RectTransform* rt = UiFactory::CreateElement(Root(), "Corner");
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta({80, 80});
        rt->SetInSafeArea(safe);
        return rt;
    }
};

TEST_F(ScreenShapeUi, EdgeAnchorsFollowATallScreenAndTheSafeAreaKeepsFlaggedElementsClearOfIt) {
    Screen::SetExtent({540, 1170});
    Screen::SetSafeInsets({44, 34, 0, 0});
    EXPECT_EQ(canvas->Rect(), (UiRect{0, 0, 540, 1170}));
    RectTransform* topLeft = Corner({0, 1}, false);
    RectTransform* safeTopLeft = Corner({0, 1}, true);
    RectTransform* safeBottomRight = Corner({1, 0}, true);
    RectTransform* centre = Corner({0.5f, 0.5f}, true);
    EXPECT_EQ(topLeft->LayoutRect(), (UiRect{0, 1090, 80, 80}));
    EXPECT_EQ(safeTopLeft->LayoutRect(), (UiRect{0, 1046, 80, 80}));
    EXPECT_EQ(safeBottomRight->LayoutRect(), (UiRect{460, 34, 80, 80}));
    // The centre of the safe area: (540 / 2, 34 + (1170 - 78) / 2).
    EXPECT_EQ(centre->LayoutRect().Center(), (Vec2{270, 580}));
    // A pointer at the top of the logical screen (y down) is at the canvas top (y up).
    EXPECT_EQ(UiEventSystem::ScreenToCanvas({10, 0}), (Vec2{10, 1170}));

    // A wide screen grows the width instead; absurd insets never turn the safe area inside out.
    Screen::SetExtent({720, 960});
    Screen::SetSafeInsets({5000, 5000, -3, 0});
    EXPECT_EQ(canvas->Rect(), (UiRect{0, 0, 720, 960}));
    EXPECT_EQ(safeBottomRight->LayoutRect().x, 640.0f);
    EXPECT_GE(Canvas::SafeRect(canvas->Rect().Size()).height, 0.0f);
}

TEST(ScreenShape, TheWorldCameraKeepsItsScaleAndShowsMoreAroundTheReferenceView) {
    Engine engine;
    Camera* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    struct Case {
        int w, h;
        float halfHeight, halfWidth;
    };
    // 96 pixels per world unit on every shape: 540 px = 5.625 units wide, 960 px = 10 units high.
    for (Case c : {Case{540, 960, 5.0f, 2.8125f}, Case{540, 1170, 6.09375f, 2.8125f}, Case{720, 960, 5.0f, 3.75f}}) {
        cam->pixelWidth = c.w;
        cam->pixelHeight = c.h;
        EXPECT_FLOAT_EQ(cam->View().orthographicSize, c.halfHeight) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->OrthographicWidth() * 0.5f, c.halfWidth) << c.w << "x" << c.h;
        Vec2 corner = cam->ScreenToWorldPoint({0, 0});
        EXPECT_NEAR(corner.x, -c.halfWidth, 1e-4f);
        EXPECT_NEAR(corner.y, c.halfHeight, 1e-4f);
        Vec2 back = cam->WorldToScreenPoint(corner);
        EXPECT_NEAR(back.x, 0.0f, 1e-3f);
        EXPECT_NEAR(back.y, 0.0f, 1e-3f);
    }
}

TEST(ScreenShape, TheWorldCameraKeepsTheReferenceViewClearOfReservedRoomAtTheBottom) {
    Engine engine;
    Camera* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    struct Case {
        const char* what;
        int w, h;
        ScreenInsets safe;
        float reserved;
        float bottomRow, topRow; // where the view's lower and upper edges (y = -5, +5) are drawn
        float halfHeight;
    };
    const Case cases[] = {
        {"no banner", 540, 960, {}, 0.0f, 960.0f, 0.0f, 5.0f},
        // The reference has no margin: the view shows smaller in the 910 px above the banner.
        {"banner on 9:16", 540, 960, {}, 50.0f, 910.0f, 0.0f, 5.0f * 960.0f / 910.0f},
        // 105 px of margin under the view hold the 34 px inset and the 50 px banner: nothing moves.
        {"banner on 9:19.5", 540, 1170, {44, 34, 0, 0}, 50.0f, 1065.0f, 105.0f, 6.09375f},
        // A 100 px banner needs 134 px: the view rises by 29 px, at its scale.
        {"tall banner on 9:19.5", 540, 1170, {44, 34, 0, 0}, 100.0f, 1036.0f, 76.0f, 6.09375f},
        // A banner with a medium rectangle leaves 836 px: the view shows smaller, right above them.
        {"banner and rectangle on 9:19.5", 540, 1170, {44, 34, 0, 0}, 300.0f, 836.0f, 0.0f, 6.09375f * 960.0f / 836.0f},
    };
    for (const Case& c : cases) {
        Screen::SetExtent({c.w, c.h});
        Screen::SetSafeInsets(c.safe);
        ScreenInsets reserved;
        reserved.bottom = c.reserved;
        Screen::SetReservedInsets(reserved);
        Screen::SettleViewRoom();
        cam->pixelWidth = c.w;
        cam->pixelHeight = c.h;
        EXPECT_NEAR(cam->WorldToScreenPoint({0, -5}).y, c.bottomRow, 0.01f) << c.what;
        EXPECT_NEAR(cam->WorldToScreenPoint({0, 5}).y, c.topRow, 0.01f) << c.what;
        EXPECT_NEAR(cam->View().orthographicSize, c.halfHeight, 1e-4f) << c.what;
        // Input maps back onto the same world points.
        Vec2 back = cam->ScreenToWorldPoint({0, c.bottomRow});
        EXPECT_NEAR(back.y, -5.0f, 1e-3f) << c.what;
    }
    Screen::Reset();
}

TEST(ScreenShape, ABannerThatComesDuringPlayMovesTheWorldOnlyOnceNoFingerIsDown) {
    Engine engine;
    Camera* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    const float dt = 1.0f / 60.0f;
    // 9:16 (the view shrinks above the banner) and 9:19.5 with a notch (the view rises into the
    // margin; its inset must not make the view jump as the room eases in).
    for (ScreenExtent extent : {ScreenExtent{540, 960}, ScreenExtent{540, 1170}}) {
        Screen::Reset();
        Screen::SetExtent(extent);
        if (extent.height > 960) Screen::SetSafeInsets({44, 34, 0, 0});
        cam->pixelWidth = extent.width;
        cam->pixelHeight = extent.height;
        Screen::SettleViewRoom();
        const float before = cam->WorldToScreenPoint({0, -5}).y;
        ScreenInsets banner;
        banner.bottom = 50.0f;
        Screen::SetReservedInsets(banner);
        // The interface takes the room at once; the world holds while the finger is down.
        EXPECT_NEAR(Screen::LayoutInsets().bottom, Screen::SafeInsets().bottom + 50.0f, 1e-4f);
        for (int i = 0; i < 60; ++i) Screen::FollowReservedRoom(dt, true);
        EXPECT_NEAR(cam->WorldToScreenPoint({0, -5}).y, before, 0.01f) << extent.height;
        // Released, it eases to the frame a level starting now gets, a little each frame.
        float last = before, largestStep = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Screen::FollowReservedRoom(dt, false);
            const float row = cam->WorldToScreenPoint({0, -5}).y;
            largestStep = std::max(largestStep, std::fabs(row - last));
            last = row;
        }
        const ScreenInsets eased = Screen::ViewRoom();
        Screen::SettleViewRoom();
        EXPECT_NEAR(eased.bottom, 50.0f, 1e-4f) << extent.height;
        EXPECT_NEAR(last, cam->WorldToScreenPoint({0, -5}).y, 0.01f) << extent.height;
        EXPECT_LT(largestStep, 12.0f) << extent.height << ": the world jumped";
        // And back when the banner goes.
        Screen::SetReservedInsets({});
        for (int i = 0; i < 30; ++i) Screen::FollowReservedRoom(dt, false);
        EXPECT_NEAR(cam->WorldToScreenPoint({0, -5}).y, before, 0.01f) << extent.height;
    }
    Screen::Reset();
}

} // namespace
} // namespace nudge
