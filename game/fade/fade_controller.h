#pragma once
// Covers every screen transition with a full-screen fade and gives the level start its camera
// move: the camera glides to the start target and zooms in while the screen fades to the cover;
// at full cover the level starts and the level camera eases back to its framing. With fades
// switched off by remote configuration every callback runs at once and no camera moves.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "game/core/event_manager.h"
#include "engine/tween/tween_handle.h"

namespace nudge {
template <typename T>
class TypeBuilder;
}

namespace game {

/// One per game scene. Durations are seconds of game time.
class FadeController : public nudge::Behaviour {
public:
    /// The game scene's main virtual camera.
    nudge::Handle<nudge::VirtualCamera> camera;
    /// Full-screen cover image; its opacity is animated and its object shown only while fading.
    nudge::Handle<nudge::Image> fadeScreen;
    /// The running cover animation, if any.
    nudge::TweenHandle fadeTween;
    /// The running zoom-in animation, if any.
    nudge::TweenHandle orthoTween;
    /// The running camera move, if any.
    nudge::TweenHandle moveTween;
    /// Position of camera at creation.
    nudge::Vec3 ogPos;
    /// Orthographic size of camera at creation.
    float ogOrthoSize = 5.0f;
    /// The last level-start fade used a level camera.
    bool isLevelCam = false;
    /// Position of that level camera before the zoom.
    nudge::Vec3 levelCamPos;
    /// Orthographic size of that level camera before the zoom.
    float levelCamOrthoSize = 5.0f;

    /// Seconds of the screen fade to full cover.
    static constexpr float kFadeIn = 1.0f;
    /// Seconds of every uncovering (in-quad).
    static constexpr float kFadeOut = 1.0f;
    /// Level-start zoom: seconds of the camera move to the target.
    static constexpr float kMoveTime = 1.5f;
    /// Seconds of the zoom to size 0 (3/4 done at full cover).
    static constexpr float kZoomTime = 2.0f;
    /// Seconds of the level-start cover.
    static constexpr float kStartCoverTime = 1.5f;
    /// The level camera restarts its framing from this size.
    static constexpr float kZoomOutFromSize = 5.0f;
    /// Seconds of the level camera's zoom-out (in-quad).
    static constexpr float kZoomOutTime = 1.0f;

    /// Below this time scale the game counts as paused: a fade then crawls, and its cover (all but
    /// clear) must not swallow the clicks of the pause screen, or nothing could resume the game.
    static constexpr float kPausedBelow = 0.01f;

    /// Whether fades are on (remote switch enableFadeOnTransition).
    static bool CanFade();

    /// OnPlayFade: cover, run callback at full cover, uncover.
    void OnPlayFade(Callback callback);
    /// OnPlayLevelStartFadeIn: zoom on target behind the cover, callback at full cover.
    void OnPlayLevelStartFadeIn(nudge::VirtualCamera* levelCam, nudge::SceneObject* target, Callback callback);
    /// OnPlayLevelStartFadeOut: the level camera eases back out to its framing.
    void OnPlayLevelStartFadeOut(nudge::VirtualCamera* levelCam);

    /// Content registration: fields and operations by name.
    static void Describe(nudge::TypeBuilder<FadeController>& t);
    const char* TypeName() const override { return "FadeController"; }

protected:
    /// Init.
    void OnCreate() override;
    void OnEnable() override;
    /// While the game is paused the cover lets clicks through (see CoverLetsClicksThrough).
    void OnUpdate() override;

private:
    void Init();
    void ZoomInCamera(nudge::VirtualCamera* cam, nudge::SceneObject* target);
    void KillTweens();
    void KillCameraTweens();
    void ResetCamera();
    void ResetCameraPosition();
    void SetCoverActive(bool active);
    void SetCoverAlpha(float alpha);
    float CoverAlpha() const;
    /// The cover's own input blocking, as the scene authored it.
    bool m_coverBlocks = true;
    /// Cover opacity from 0 (set now) to 1 over duration.
    nudge::TweenHandle CoverFrom0To1(float duration);
    /// Fade-out of the cover, then the cover goes away.
    void Uncover();
};

} // namespace game
