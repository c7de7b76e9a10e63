#pragma once
// The logical screen every layer draws and lays out in: the 540 x 960 portrait reference grown on
// one axis to the shape of the window (taller phones get more height, wide windows more width), so
// nothing is ever letterboxed. Also the safe area: the part of the screen clear of notches and
// rounded corners, in logical pixels from each edge.

#include "engine/core/math.h"

namespace nudge {

/// Distances of the safe area from the screen edges, in logical pixels.
struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};

/// Whole logical pixels of a screen.
struct ScreenExtent {
    int width = 540;
    int height = 960;
};

class Screen {
public:
    /// The layout every screen and level is authored for.
    static constexpr int kReferenceWidth = 540;
    static constexpr int kReferenceHeight = 960;

    /// The logical screen for a window of this shape: the reference with its width or its height
    /// grown so that the aspect matches (never smaller than the reference). Degenerate sizes give
    /// the reference.
    static ScreenExtent FitReference(float windowWidth, float windowHeight);

    /// The logical screen of the running application (the reference until a window or the
    /// headless runner sets it).
    static int Width() { return s_extent.width; }
    static int Height() { return s_extent.height; }
    static ScreenExtent Extent() { return s_extent; }
    static void SetExtent(ScreenExtent extent);

    /// The safe area's insets (logical pixels). Negative values count as 0; insets never cover
    /// more than half the screen on an axis.
    static ScreenInsets SafeInsets();
    static void SetSafeInsets(ScreenInsets insets);
    /// Room taken inside the safe area by views drawn over the game (an ad banner at the bottom),
    /// in logical pixels from each edge of the safe area; none by default.
    static ScreenInsets ReservedInsets() { return s_reserved; }
    static void SetReservedInsets(ScreenInsets insets) { s_reserved = insets; }
    /// The room world cameras keep clear of. It takes the reserved room at once when a scene or a
    /// level starts (SettleViewRoom); when the room changes during play (a banner comes or goes) the
    /// interface moves at once, but the world follows only while no finger is down, easing over a
    /// few tenths of a second (FollowReservedRoom, once a frame), so it never moves under a finger.
    static ScreenInsets ViewRoom() { return s_viewRoom; }
    static void SettleViewRoom() { s_viewRoom = s_reserved; }
    static void FollowReservedRoom(float dt, bool fingerDown);
    /// Where interface elements anchored to the safe area lay out: the safe area less the reserved
    /// room, never more than half the screen on an axis.
    static ScreenInsets LayoutInsets();

    /// How a world camera frames the view it was authored to show (viewHeight logical pixels of a
    /// picture pictureHeight tall, centred) while the settled view room covers an edge: the
    /// view rises clear of the room when the picture's margin is too small for it, and shows
    /// smaller (zoomOut > 1, the factor for the visible height) when even the free height is. rise
    /// is how far the view's centre sits above the picture's centre, as a fraction of the
    /// picture's height (negative: below). Without reserved room, {1, 0}.
    struct ViewFit {
        float zoomOut = 1.0f;
        float rise = 0.0f;
    };
    static ViewFit FitView(float pictureHeight, float viewHeight);

    /// Back to the reference screen without insets or reserved room.
    static void Reset();

private:
    static ScreenExtent s_extent;
    static ScreenInsets s_insets;
    static ScreenInsets s_reserved;
    static ScreenInsets s_viewRoom;
};

} // namespace nudge
