/*
 * Runs tweens on camera, image, audio, sprite and text values and reads the components back after
 * simulated time. The tweens start either from direct module calls or from TweenAnimation
 * components played by their id. The fixture adds the tween system and registers the render and
 * interface types before a test body runs, and Run then steps the engine in fixed sixtieths of a
 * second.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_tweens.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/ui_types.h"

namespace nudge {
namespace {

struct ValueTweensTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        engine.AddSystem(std::make_unique<TweenSystem>());
        RegisterRenderTypes();
        RegisterUiTypes();
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 frames, even if the product lands
    // just below 36 and a bare cast would drop one.
    void Run(double seconds) { engine.RunFrames(int(seconds * 60.0 + 0.5), 1.0 / 60.0); }
};

TEST_F(ValueTweensTest, ModuleValuesReachTheirEndAndDieWithTheirComponent) {
    auto* cam = engine.CreateObject("cam")->AddComponent<VirtualCamera>();
    auto* img = engine.CreateObject("img")->AddComponent<Image>();
    auto* src = engine.CreateObject("src")->AddComponent<AudioSource>();
    // The start values are set away from the targets, so the end checks cannot pass without
    // movement.
    img->SetFillAmount(0.0f);
    src->SetVolume(1.0f);
    RenderTweens::OrthographicSize(*cam, 2.0f, 0.5f);
    UiTweens::FillAmount(*img, 1.0f, 0.5f);
    TweenHandle fade = AudioTweens::Volume(*src, 0.25f, 0.5f);
    Run(0.6);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.0f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(src->Volume(), 0.25f);
    EXPECT_FALSE(fade.IsActive());

    // This tween lasts 1 s and just 0.1 s is run after the destruction, so it cannot have ended by
    // reaching its target.
    TweenHandle zoom = RenderTweens::OrthographicSize(*cam, 8.0f, 1.0f);
    cam->GetObject().Destroy();
    Run(0.1);
    EXPECT_FALSE(zoom.IsActive()) << "a tween dies with its component";
}

// Authored colour and fade animations find sprite and interface colours through the hooks.
TEST_F(ValueTweensTest, AuthoredFadeAnimationsReachSpritesAndInterfaceGraphics) {
    // Built like content: every field set before the creation calls run.
    engine.BeginLifecycleBatch();
    auto* spriteObj = engine.CreateObject("sprite");
    auto* sprite = spriteObj->AddComponent<SpriteRenderer>();
    auto* labelObj = engine.CreateObject("label");
    auto* label = labelObj->AddComponent<Text>();
    for (SceneObject* o : {spriteObj, labelObj}) {
        auto* anim = o->AddComponent<TweenAnimation>();
        anim->id = "FadeOut";
        anim->animationType = TweenAnimationType::Fade;
        anim->endFloat = 0.0f;
        anim->duration = 0.5f;
        // With autoPlay off the fade waits for PlayById, whose result of 1 is the number of
        // animations started.
        anim->autoPlay = false;
    }
    engine.EndLifecycleBatch();
    EXPECT_EQ(TweenAnimation::PlayById(*spriteObj, "FadeOut"), 1);
    EXPECT_EQ(TweenAnimation::PlayById(*labelObj, "FadeOut"), 1);
    // 0.3 s is 18 of the fade's 30 frames, so alpha must lie strictly between its ends. The second
    // run reaches 36 frames, past the end.
    Run(0.3);
    EXPECT_GT(sprite->color.a, 0.0f);
    EXPECT_LT(sprite->color.a, 1.0f);
    Run(0.3);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f) << "a fade keeps the tint";
}

} // namespace
} // namespace nudge
