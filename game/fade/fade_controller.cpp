/*
 * Runs the screen cover and the level-start camera moves as tweens, triggered by three
 * EventManager events while the component is enabled. A fade raises the cover's alpha to 1, runs
 * the caller's callback, then hands over to Uncover, which clears and deactivates the cover. The
 * level-start fade-in also zooms a camera, and the later fade-out restores the framing that the
 * fade-in saved in levelCamPos and levelCamOrthoSize. Both cover phases share fadeTween, so
 * killing that handle stops whichever is running.
 */
#include "game/fade/fade_controller.h"

#include "engine/content/type_registry.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "monetization/config/remote_config.h"

namespace game {

bool FadeController::CanFade() { return monetization::RemoteConfig::enableFadeOnTransition; }

void FadeController::OnCreate() { Init(); }

void FadeController::OnUpdate() {
    nudge::Image* img = fadeScreen.Get();
    if (!img) return;
    // At time scale 0 the cover stops catching clicks; at 1 it returns to the authored setting in
    // m_coverBlocks.
    const bool block = m_coverBlocks && nudge::Time::TimeScale() >= kPausedBelow;
    if (img->RaycastTarget() != block) img->SetRaycastTarget(block);
}

void FadeController::Init() {
    // The authored flag has to be read before OnUpdate starts to overwrite it on the image.
    if (nudge::Image* img = fadeScreen.Get()) m_coverBlocks = img->RaycastTarget();
    // The framing is recorded even with fades off, so that fades switched on by a later
    // configuration load put the camera back where the scene had it.
    if (nudge::VirtualCamera* cam = camera.Get()) {
        ogPos = cam->GetObject().Position();
        ogOrthoSize = cam->orthographicSize;
    }
    if (!CanFade()) return;
    KillTweens();
    ResetCamera();
    SetCoverAlpha(0.0f);
    SetCoverActive(false);
}

void FadeController::OnEnable() {
    EventManager::OnPlayLevelStartFadeIn.SubscribeWhileEnabled(this, &FadeController::OnPlayLevelStartFadeIn);
    EventManager::OnPlayLevelStartFadeOut.SubscribeWhileEnabled(this, &FadeController::OnPlayLevelStartFadeOut);
    EventManager::OnPlayFade.SubscribeWhileEnabled(this, &FadeController::OnPlayFade);
}

// --- cover ----------------------------------------------------------------------------------------

void FadeController::SetCoverActive(bool active) {
    if (nudge::Image* img = fadeScreen.Get()) img->GetObject().SetActive(active);
}

void FadeController::SetCoverAlpha(float alpha) {
    if (nudge::Image* img = fadeScreen.Get()) {
        nudge::Color c = img->GetColor();
        c.a = alpha;
        img->SetColor(c);
    }
}

float FadeController::CoverAlpha() const {
    nudge::Image* img = fadeScreen.Get();
    return img ? img->GetColor().a : 0.0f;
}

nudge::TweenHandle FadeController::CoverFrom0To1(float duration) {
    // Setting alpha at once avoids showing a leftover opacity before the tween's first step.
    SetCoverAlpha(0.0f);
    nudge::Handle<FadeController> self(this);
    return nudge::Tween::TweenFloat(
               self, [self] { return self ? self->CoverAlpha() : 0.0f; },
               [self](float a) {
                   if (self) self->SetCoverAlpha(a);
               },
               1.0f, duration)
        .SetStartValue(0.0f);
}

void FadeController::Uncover() {
    nudge::Handle<FadeController> self(this);
    // Replaces the finished cover tween in fadeTween, so a new fade can also interrupt the
    // uncovering. Deactivating the cover waits for the end, since the fade must stay visible until
    // alpha is 0.
    fadeTween = nudge::Tween::TweenFloat(
                    self, [self] { return self ? self->CoverAlpha() : 0.0f; },
                    [self](float a) {
                        if (self) self->SetCoverAlpha(a);
                    },
                    0.0f, kFadeOut)
                    .SetEase(nudge::Ease::InQuad)
                    .OnComplete([self] {
                        if (self) self->SetCoverActive(false);
                    });
}

void FadeController::OnPlayFade(Callback callback) {
    // With fades off the callback still runs, synchronously, so the transition it carries out is
    // not lost.
    if (!CanFade()) {
        if (callback) callback();
        return;
    }
    fadeTween.Kill();
    SetCoverActive(true);
    nudge::Handle<FadeController> self(this);
    fadeTween = CoverFrom0To1(kFadeIn).OnComplete([self, callback = std::move(callback)] {
        // The callback runs while the cover is opaque, which hides whatever it changes. It may
        // also destroy this controller, hence the test of self afterwards.
        if (callback) callback();
        if (self) self->Uncover();
    });
}

// --- level-start zoom -----------------------------------------------------------------------------

void FadeController::KillTweens() {
    fadeTween.Kill();
    KillCameraTweens();
}

void FadeController::KillCameraTweens() {
    moveTween.Kill();
    orthoTween.Kill();
}

void FadeController::ResetCameraPosition() {
    if (nudge::VirtualCamera* cam = camera.Get()) cam->GetObject().SetPosition(ogPos);
}

void FadeController::ResetCamera() {
    ResetCameraPosition();
    if (nudge::VirtualCamera* cam = camera.Get()) cam->orthographicSize = ogOrthoSize;
}

void FadeController::ZoomInCamera(nudge::VirtualCamera* cam, nudge::SceneObject* target) {
    // This puts the main camera back to its recorded framing, even when cam is a level camera.
    ResetCamera();
    if (!cam) return;
    nudge::Handle<nudge::VirtualCamera> camH(cam);
    nudge::SceneObject& camObject = cam->GetObject();
    const nudge::Vec3 from = camObject.Position();
    // Without a target the camera moves to where it already is, so only the zoom shows. The move
    // keeps the camera's own z in either case.
    const nudge::Vec3 targetPos = target ? target->Position() : from;
    moveTween = nudge::Tween::Move(camObject, {targetPos.x, targetPos.y, from.z}, kMoveTime);
    // The cover is full after 1.5 seconds, so the fade-in's completion kills this 2-second tween
    // before the size gets to 0.
    orthoTween = nudge::Tween::TweenFloat(
        camH, [camH] { return camH ? camH->orthographicSize : 0.0f; },
        [camH](float s) {
            if (nudge::VirtualCamera* c = camH.Get()) c->orthographicSize = s;
        },
        0.0f, kZoomTime);
}

void FadeController::OnPlayLevelStartFadeIn(nudge::VirtualCamera* levelCam, nudge::SceneObject* target,
                                            Callback callback) {
    if (!CanFade()) {
        if (callback) callback();
        return;
    }
    KillTweens();
    isLevelCam = levelCam != nullptr;
    nudge::VirtualCamera* cam = levelCam;
    // The level camera's framing must be saved before ZoomInCamera starts to change it; the main
    // camera's was already taken in Init.
    if (isLevelCam) {
        levelCamPos = levelCam->GetObject().Position();
        levelCamOrthoSize = levelCam->orthographicSize;
    } else {
        cam = camera.Get();
    }
    ZoomInCamera(cam, target);

    SetCoverActive(true);
    nudge::Handle<FadeController> self(this);
    fadeTween = CoverFrom0To1(kStartCoverTime).OnComplete([self, callback = std::move(callback)] {
        if (callback) callback();
        FadeController* f = self.Get();
        if (!f) return;
        // The camera tweens are stopped before the reset, or their next step would overwrite the
        // restored position and size.
        f->KillCameraTweens();
        f->ResetCamera();
        f->Uncover();
    });
}

void FadeController::OnPlayLevelStartFadeOut(nudge::VirtualCamera* levelCam) {
    if (!CanFade() || !levelCam) return;
    float sizeToReach = levelCam->orthographicSize;
    // If the fade-in zoomed the main camera instead, levelCam was not moved, and its present size
    // is the goal.
    if (isLevelCam) {
        levelCam->GetObject().SetPosition(levelCamPos);
        sizeToReach = levelCamOrthoSize;
    }
    nudge::Handle<nudge::VirtualCamera> camH(levelCam);
    levelCam->orthographicSize = kZoomOutFromSize;
    // This tween is not stored in orthoTween, so KillCameraTweens leaves it running even when the
    // fade-in's callback started it. For a saved size of 7, the view jumps to 5 and widens to 7
    // within a second.
    nudge::Tween::TweenFloat(
        camH, [camH] { return camH ? camH->orthographicSize : 0.0f; },
        [camH](float s) {
            if (nudge::VirtualCamera* c = camH.Get()) c->orthographicSize = s;
        },
        sizeToReach, kZoomOutTime)
        .SetStartValue(kZoomOutFromSize)
        .SetEase(nudge::Ease::InQuad);
}

void FadeController::Describe(nudge::TypeBuilder<FadeController>& t) {
    t.Field("camera", &FadeController::camera);
    t.Field("fadeScreen", &FadeController::fadeScreen);
}

NUDGE_REGISTER_COMPONENT(FadeController)

} // namespace game
