/*
 * Plays animation components on scene objects in a real engine and compares positions, scales and
 * colours with values worked out from the elapsed time. Components are attached inside a lifecycle
 * batch, so their fields are complete before they start; then frames of fixed length are run and
 * the object is read back. Calls by id select animations on an object, and the tween handle shows
 * whether one is alive or playing. Colour goes through a hook that the fixture registers, and the
 * last test fills a component from JSON through the type registry instead of setting its fields
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_color_hooks.h"
#include "engine/tween/tween_types.h"

using namespace nudge;

namespace {

// The length of one frame in seconds, so a tween of 0.5 s takes 25 frames.
constexpr double kDt = 0.02;

// A coloured component standing in for a sprite renderer or an interface image.
class Tint : public Component {
public:
    Color color{1, 1, 1, 1};
};

struct TweenAnimationTest : ::testing::Test {
    Engine engine;

    void SetUp() override {
        // Returning false tells the caller that this hook finds no colour on the object; a test
        // below relies on that with an object that has no Tint.
        TweenColorHooks::Register("test-tint", [](SceneObject& o, ColorAccess& access) {
            Tint* t = o.GetComponent<Tint>();
            if (!t) return false;
            // The two functions hold a handle and not the raw pointer, since they may be called
            // after the component is destroyed. They then read a default colour and write nothing.
            Handle<Tint> h(t);
            access.get = [h] { return h ? h->color : Color{}; };
            access.set = [h](Color c) {
                if (h) h->color = c;
            };
            access.owner = t->Id();
            return true;
        });
    }
    // The hook is registered outside the engine member, so it has to be taken out again before the
    // next test registers the same name.
    void TearDown() override { TweenColorHooks::Unregister("test-tint"); }

    // Builds an animation the way the content loader does: fields first, lifecycle after.
    template <typename Fn>
    TweenAnimation* Add(SceneObject* o, const std::string& id, TweenAnimationType type, bool autoPlay, Fn configure) {
        // Without the batch, an autoplay animation could start from AddComponent, before its type
        // and end value are filled in.
        engine.BeginLifecycleBatch();
        auto* a = o->AddComponent<TweenAnimation>();
        a->id = id;
        a->animationType = type;
        a->duration = 0.5f;
        a->ease = Ease::Linear;
        a->autoPlay = autoPlay;
        // Runs after the shared settings, so a test can overrule any of them, such as autoKill or
        // loops.
        configure(*a);
        engine.EndLifecycleBatch();
        return a;
    }
    TweenAnimation* Add(SceneObject* o, const std::string& id, TweenAnimationType type, bool autoPlay, Vec3 end) {
        return Add(o, id, type, autoPlay, [end](TweenAnimation& a) { a.endValue = end; });
    }
    // Adding 0.5 rounds to the nearest whole frame. A quotient that comes out just below 30 for
    // 0.6 s would otherwise be cut to 29 frames.
    void Seconds(double s) { engine.RunFrames(int(s / kDt + 0.5), kDt); }
};

TEST_F(TweenAnimationTest, PlayByIdPlaysOnlyTheMatchingAnimations) {
    SceneObject* block = engine.CreateObject("block");
    engine.BeginLifecycleBatch();
    auto* back = block->AddComponent<TweenAnimation>();
    back->id = "GoBack";
    back->endValue = {-2, 0, 0};
    back->relative = true;
    back->duration = 0.5f;
    back->autoPlay = false;
    auto* spin = block->AddComponent<TweenAnimation>();
    spin->id = "Spin";
    spin->animationType = TweenAnimationType::Rotate;
    spin->endValue = {0, 0, 90};
    spin->autoPlay = false;
    engine.EndLifecycleBatch();

    // With autoplay off the tween exists but waits: it is active, not playing, and the block stays
    // where it is.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(block->Position().x, 0.0f);
    EXPECT_TRUE(back->GetTween().IsActive());
    EXPECT_FALSE(back->GetTween().IsPlaying());

    // Moved after the tween was made but before it is played. The relative end must count from
    // here, so x goes from 5 to 3 and y keeps its 1.
    block->SetPosition({5, 1, 0});
    EXPECT_EQ(TweenAnimation::PlayById(*block, "GoBack"), 1);
    EXPECT_EQ(TweenAnimation::PlayById(*block, "Missing"), 0);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(block->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(block->Position().y, 1.0f);
    EXPECT_FLOAT_EQ(block->Rotation(), 0.0f);
    // Auto kill is on by default, so the tween dies at its end while the component stays and can
    // be played again.
    EXPECT_FALSE(back->GetTween().IsActive());
    // Played again after its end: a fresh round from where the object is now.
    TweenAnimation::PlayById(*block, "GoBack");
    Seconds(0.6);
    EXPECT_FLOAT_EQ(block->Position().x, 1.0f);
}

TEST_F(TweenAnimationTest, ChildrenAreIncludedOnlyWhenAsked) {
    SceneObject* root = engine.CreateObject("root");
    SceneObject* child = engine.CreateObject("child", root);
    Add(root, "Pop", TweenAnimationType::Scale, false, Vec3{2, 2, 1});
    Add(child, "Pop", TweenAnimationType::Scale, false, Vec3{3, 3, 1});
    EXPECT_EQ(TweenAnimation::PlayById(*root, "Pop"), 1);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 1.0f);
    // The count of 2 takes in the root's own animation, which had already ended and is played
    // again from scale 2 to 2.
    EXPECT_EQ(TweenAnimation::PlayById(*root, "Pop", true), 2);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(child->LocalScale().x, 3.0f);
}

TEST_F(TweenAnimationTest, AutoPlayStartsOnCreationWithDelayLoopsAndCompleteCallback) {
    SceneObject* o = engine.CreateObject("o");
    engine.BeginLifecycleBatch();
    auto* a = o->AddComponent<TweenAnimation>();
    a->id = "Bob";
    a->animationType = TweenAnimationType::LocalMove;
    a->endValue = {0, 1, 0};
    a->duration = 0.5f;
    a->delay = 0.2f;
    a->ease = Ease::Linear;
    a->loops = 2;
    a->loopType = LoopType::Yoyo;
    int completes = 0;
    // Added inside the batch, so the listener is in place before the animation can start.
    a->onComplete.AddListener([&] { ++completes; });
    engine.EndLifecycleBatch();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0.0f);
    // The delay of 0.2 s is over and the first leg takes 0.5 s, so y is now at its peak. The
    // second leg brings it back to 0 by 1.2 s.
    Seconds(0.5);
    EXPECT_NEAR(o->LocalPosition().y, 1.0f, 1e-3f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(o->LocalPosition().y, 0.0f);
    // The callback belongs to the whole run, so two loops give one call.
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenAnimationTest, AForeverLoopPlaysAgainWhenItsScreenShowsAfterEveryAnimationWasRewound) {
    // A screen with a looping sparkle and a one-shot slide, both playing; everything is rewound
    // and paused (as a level restart does) and the screen hidden, then shown again.
    SceneObject* screen = engine.CreateObject("Screen");
    SceneObject* sparkle = engine.CreateObject("Sparkle", screen);
    SceneObject* slide = engine.CreateObject("Slide", screen);
    Add(sparkle, "Pulse", TweenAnimationType::Scale, true, [](TweenAnimation& a) {
        a.endValue = {2, 2, 1};
        a.loops = -1;
        a.loopType = LoopType::Yoyo;
    });
    Add(slide, "Slide", TweenAnimationType::LocalMove, true, [](TweenAnimation& a) {
        a.endValue = {4, 0, 0};
        a.autoKill = false;
    });
    Seconds(0.2);
    Tween::RewindAll(true);
    screen->SetActive(false);
    Seconds(0.2);
    screen->SetActive(true);
    Seconds(0.2);
    // Ten frames after the screen is shown, a linear pulse from 1 to 2 over 0.5 s stands near 1.4.
    // The bound of 1.3 leaves room for a frame or two of slip.
    EXPECT_GT(sparkle->LocalScale().x, 1.3f) << "the sparkle stayed frozen";
    EXPECT_FLOAT_EQ(slide->LocalPosition().x, 0.0f) << "a one-shot animation waits for Play";
}

TEST_F(TweenAnimationTest, RewindAndRestartByIdWithAutoKillOff) {
    SceneObject* o = engine.CreateObject("o");
    engine.BeginLifecycleBatch();
    auto* a = o->AddComponent<TweenAnimation>();
    a->id = "Slide";
    a->endValue = {4, 0, 0};
    a->duration = 0.5f;
    a->ease = Ease::Linear;
    a->autoKill = false;
    engine.EndLifecycleBatch();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(o->Position().x, 4.0f);
    // With auto kill off the finished tween stays alive, which the rewind and restart by id below
    // depend on.
    EXPECT_TRUE(a->GetTween().IsActive());
    EXPECT_EQ(TweenAnimation::RewindById(*o, "Slide"), 1);
    EXPECT_FLOAT_EQ(o->Position().x, 0.0f);
    // A rewound tween waits at its start, so these frames must not move it.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(o->Position().x, 0.0f);
    EXPECT_EQ(TweenAnimation::RestartById(*o, "Slide"), 1);
    // 13 frames make 0.26 s, and 0.26 / 0.5 * 4 = 2.08.
    Seconds(0.26);
    EXPECT_NEAR(o->Position().x, 2.08f, 1e-2f);
    EXPECT_EQ(TweenAnimation::KillById(*o, "Slide"), 1);
    // Killing leaves the object where it was, neither back at 0 nor on to 4.
    Seconds(0.3);
    EXPECT_NEAR(o->Position().x, 2.08f, 1e-2f);
    EXPECT_FALSE(a->GetTween().IsActive());
}

TEST_F(TweenAnimationTest, ColourAndFadeGoThroughTheRegisteredHook) {
    SceneObject* o = engine.CreateObject("o");
    Tint* tint = o->AddComponent<Tint>();
    tint->color = {1, 0, 0, 1};
    Add(o, "Fade", TweenAnimationType::Fade, true, [](TweenAnimation& a) { a.endFloat = 0.0f; });
    Seconds(0.3);
    // After 0.3 of 0.5 s the alpha has lost 0.6 of its way from 1 to 0. The red channel shows that
    // a fade leaves the rest of the colour alone.
    EXPECT_NEAR(tint->color.a, 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(tint->color.a, 0.0f);

    Add(o, "Recolour", TweenAnimationType::Color, false, [](TweenAnimation& a) { a.endColor = Color{0, 0, 1, 1}; });
    TweenAnimation::PlayById(*o, "Recolour");
    Seconds(0.6);
    // The fade left alpha at 0, so reaching 1 here shows that a colour animation drives alpha as
    // well.
    EXPECT_EQ(tint->color, (Color{0, 0, 1, 1}));
}

TEST_F(TweenAnimationTest, ColourAnimationOnAnObjectWithoutColourWarnsAndDoesNothing) {
    LogCapture capture;
    SceneObject* o = engine.CreateObject("plain");
    // A fade takes its goal from endFloat, so the empty vector is just there to pick the shorter
    // overload.
    TweenAnimation* a = Add(o, "Fade", TweenAnimationType::Fade, true, Vec3{});
    EXPECT_FALSE(a->GetTween().IsActive());
    EXPECT_TRUE(capture.Contains("'plain'"));
    EXPECT_TRUE(capture.Contains("no colour"));
}

TEST_F(TweenAnimationTest, DestroyingTheObjectOrTheComponentEndsItsAnimation) {
    SceneObject* a = engine.CreateObject("a");
    SceneObject* b = engine.CreateObject("b");
    TweenAnimation* ta = Add(a, "Go", TweenAnimationType::Move, true, Vec3{1, 0, 0});
    TweenAnimation* tb = Add(b, "Go", TweenAnimationType::Move, true, Vec3{1, 0, 0});
    // The handles are copied out first, because the component pointers must not be used once their
    // owners are destroyed.
    TweenHandle ha = ta->GetTween(), hb = tb->GetTween();
    Seconds(0.1);
    a->Destroy();
    tb->Destroy();
    Seconds(0.1);
    EXPECT_FALSE(ha.IsActive());
    EXPECT_FALSE(hb.IsActive());
    // b outlives its animation component, so its position can still be read and must stay at the
    // point where the tween was cut off.
    float x = b->Position().x;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(b->Position().x, x);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, KillAllOnAnObjectStopsItsAuthoredAnimations) {
    SceneObject* fly = engine.CreateObject("fly");
    Add(fly, "Hover", TweenAnimationType::LocalMove, true, Vec3{0, 1, 0});
    Add(fly, "Turn", TweenAnimationType::LocalRotate, true, Vec3{0, 0, 30});
    Seconds(0.1);
    EXPECT_EQ(TweenAnimation::KillAll(*fly), 2);
    Vec3 p = fly->LocalPosition();
    Seconds(0.5);
    // Exact equality is right here: once both tweens are killed, nothing writes the position any
    // more.
    EXPECT_EQ(fly->LocalPosition(), p);
}

} // namespace

namespace {

// Reads fields straight from JSON, the way the loader does, and keeps the error lines.
class FieldReader : public ReadContext {
public:
    std::vector<std::string> errors;
    void Error(const std::string& message) override { errors.push_back(Path() + ": " + message); }
    // Clears the id and reports success, so a reference field would not add an error of its own to
    // the list.
    bool ResolveRef(const Json&, const RefFilter&, ObjectId& out) override {
        out = {};
        return true;
    }
};

} // namespace

TEST_F(TweenAnimationTest, RegisteredForContentWithFieldsEnumsByNameAndOperations) {
    RegisterTweenTypes();
    const TypeInfo* type = TypeRegistry::Find("TweenAnimation");
    ASSERT_NE(type, nullptr);
    // Content refers to fields by these strings, so renaming one in the registration breaks
    // existing data as well as this list.
    for (const char* f : {"id", "animationType", "endValue", "endFloat", "endColor", "duration", "delay", "ease",
                          "loops", "loopType", "relative", "autoPlay", "autoKill", "ignoreTimeScale", "onComplete"})
        EXPECT_NE(type->FindField(f), nullptr) << f;
    EXPECT_EQ(type->Defaults().at("ease"), "OutQuad");
    EXPECT_EQ(type->Defaults().at("loops"), 1);

    SceneObject* block = engine.CreateObject("block");
    engine.BeginLifecycleBatch();
    // The component is made from its registered type alone, without naming its class, and the
    // fields below are reached by name too.
    Component* c = block->Attach(type->createComponent());
    FieldReader reader;
    Json fields = Json::parse(R"({"id": "GoBack", "animationType": "LocalMove", "endValue": [0, 2, 0], "duration": 0.5,
                                  "ease": "Linear", "loops": 2, "loopType": "Yoyo", "autoPlay": false})");
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* f = type->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        f->access->Read(type->fromObject(c), value, reader);
    }
    engine.EndLifecycleBatch();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(reader.errors.empty()) << reader.errors.front();
    auto* a = dynamic_cast<TweenAnimation*>(c);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ease, Ease::Linear);
    EXPECT_EQ(a->loopType, LoopType::Yoyo);

    const OperationInfo* play = type->FindOperation("PlayById");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->arg, ArgKind::String);
    play->call(a, ArgValue::String("GoBack"));
    // One leg of the yoyo takes 0.5 s, so y is at its end value of 2; the second leg brings it
    // back to 0 by 1.0 s.
    Seconds(0.5);
    EXPECT_NEAR(block->LocalPosition().y, 2.0f, 1e-3f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(block->LocalPosition().y, 0.0f);

    // A second reader keeps this expected error apart from the first one, which had to stay empty.
    FieldReader bad;
    type->FindField("ease")->access->Read(a, Json("SuperBounce"), bad);
    EXPECT_EQ(bad.errors.size(), 1u);
}
