// Event components: game events and listeners, delayed lists, activation callbacks,
// self-deactivation and the tagged trigger and collision callbacks over 2D contacts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_2d.h"
#include "tools/events/collision_event_handler.h"
#include "tools/events/disable_after_time.h"
#include "tools/events/event_with_delay.h"
#include "tools/events/game_event.h"
#include "tools/events/game_event_listener.h"
#include "tools/events/on_disable_event.h"
#include "tools/events/on_enable_event.h"
#include "tools/events/trigger_event_handler.h"

using namespace vandrel::events;
using nudge::SceneObject;

namespace {

// GoogleTest builds a new fixture for each test, so the engine has no objects and seen is empty at
// the start. The callbacks append to seen, which therefore records both which of them ran and in
// what order.
struct EventsTest : ::testing::Test {
    nudge::Engine engine;
    std::vector<std::string> seen;
    // With the default step a frame count reads as tenths of a second: Frames(12) runs 1.2 s.
    void Frames(int n, double dt = 0.1) { engine.RunFrames(n, dt); }
};

TEST_F(EventsTest, GameEventCallsListenersInOrderOnceEach) {
    auto event = std::make_shared<GameEvent>();
    auto listener = [&](const std::string& name) {
        SceneObject* o = engine.CreateObject(name);
        // The object stays inactive until gameEvent and the response are set, because activation
        // is what registers the listener with its event.
        o->SetActive(false);
        auto* l = o->AddComponent<GameEventListener>();
        l->gameEvent = nudge::DataAssetRef<GameEvent>(event);
        // One callback serves all three forms of Invoke. The pointer form of any_cast gives null
        // for an empty or differently typed value instead of throwing, so Invoke() adds only the
        // name. The name is captured by copy because the string behind the reference is gone once
        // the helper returns.
        l->response.AddListener([this, name](nudge::Component* sender, const std::any& data) {
            std::string text = name;
            if (sender) text += " from " + sender->GetObject().Name();
            if (const int* v = std::any_cast<int>(&data)) text += " " + std::to_string(*v);
            seen.push_back(text);
        });
        o->SetActive(true);
        return l;
    };
    GameEventListener* a = listener("A");
    GameEventListener* b = listener("B");
    event->RegisterListener(a); // a second registration changes nothing
    EXPECT_EQ(event->listeners.size(), 2u);
    SceneObject* sender = engine.CreateObject("Button");
    // The event takes a component as its sender; this one serves only to lead the callback to the
    // object name "Button".
    auto* senderComp = sender->AddComponent<OnEnableEvent>();
    event->Invoke();
    event->Invoke(42);
    event->Invoke(senderComp, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "A 42", "B 42", "A from Button 7", "B from Button 7"}));

    seen.clear();
    // The first Invoke below reaches only B and the second reaches nobody, so two calls leave a
    // single "B". Destroying B's object takes it off the list as deactivation did for A.
    a->GetObject().SetActive(false); // unregistered while inactive
    event->Invoke();
    b->GetObject().DestroyImmediate();
    event->Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(event->listeners.empty());
}

TEST_F(EventsTest, DelayedRecordsByIndexNameAndAll) {
    SceneObject* o = engine.CreateObject("Delays");
    auto* e = o->AddComponent<EventWithDelay>();
    const float delays[] = {0.25f, 1.0f, 0.5f};
    const char* names[] = {"open", "close", "open"};
    e->events.resize(3); // sized first: run-time listeners stay with the list they were added to
    // Records 0 and 2 share the name "open" but wait 0.25 s and 0.5 s, so a start by name that ran
    // the wrong one, or both, would show in seen.
    for (size_t i = 0; i < 3; ++i) {
        e->events[i].name = names[i];
        e->events[i].delay = delays[i];
        e->events[i].onDoEvent.AddListener([this, i] { seen.push_back(std::to_string(i)); });
    }
    struct Case {
        const char* name;
        void (*start)(EventWithDelay&);
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"index 1", [](EventWithDelay& x) { x.DoEvent(1); }, {"1"}},
        {"index 5 of 3", [](EventWithDelay& x) { x.DoEvent(5); }, {}},
        {"negative index", [](EventWithDelay& x) { x.DoEvent(-1); }, {}},
        {"first record named open", [](EventWithDelay& x) { x.DoEvent(std::string("open")); }, {"0"}},
        {"names are case-sensitive", [](EventWithDelay& x) { x.DoEvent(std::string("Open")); }, {}},
        {"all at once, by delay", [](EventWithDelay& x) { x.DoEvents(); }, {"0", "2", "1"}},
    };
    // All cases use the same component. The 1.2 s run in each outlasts the longest delay of 1.0 s,
    // so no pending call leaks into the next case. Starting all records gives 0, 2, 1 because the
    // delays are 0.25, 0.5 and 1.0 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.start(*e);
        EXPECT_TRUE(seen.empty()) << "nothing runs before its delay";
        Frames(12);
        EXPECT_EQ(seen, c.after);
    }
}

TEST_F(EventsTest, DeactivationMidDelayDropsTheCallback) {
    SceneObject* o = engine.CreateObject("Delays");
    auto* e = o->AddComponent<EventWithDelay>();
    e->events.resize(1);
    e->events[0].delay = 1.0f;
    e->events[0].onDoEvent.AddListener([this] { seen.push_back("fired"); });
    e->DoEvent(0);
    Frames(5); // 0.5 s
    // Half of the 1.0 s delay has passed here. The 2 s that follow would be enough for a paused
    // delay to finish, so the empty list shows that it was dropped. Activation starts nothing new,
    // as triggerOnEnable is false by default.
    o->SetActive(false);
    o->SetActive(true);
    Frames(20);
    EXPECT_TRUE(seen.empty());
    // A disabled component starts nothing.
    e->SetEnabled(false);
    e->DoEvents();
    Frames(20);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventsTest, TriggerOnStartAndOnEnable) {
    SceneObject* o = engine.CreateObject("Auto");
    // Activation must come after the setup, since OnEnable reads triggerOnEnable, all and
    // eventIndex at that moment.
    o->SetActive(false);
    auto* e = o->AddComponent<EventWithDelay>();
    e->triggerOnStart = true;
    e->triggerOnEnable = true;
    // With all off, each trigger starts only the record at eventIndex. Its delay stays 0, so the
    // two triggers give "1" twice and record 0 never runs.
    e->all = false;
    e->eventIndex = 1;
    e->events.resize(2);
    e->events[0].onDoEvent.AddListener([this] { seen.push_back("0"); });
    e->events[1].onDoEvent.AddListener([this] { seen.push_back("1"); });
    o->SetActive(true);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1"})) << "once on activation, once before the first frame";
}

TEST_F(EventsTest, ActivationCallbacksAndDisableAfterTime) {
    SceneObject* o = engine.CreateObject("Popup");
    o->SetActive(false);
    o->AddComponent<OnEnableEvent>()->eventEnable.AddListener([this] { seen.push_back("on"); });
    o->AddComponent<OnDisableEvent>()->eventDisable.AddListener([this] { seen.push_back("off"); });
    // The wait is set before activation because OnEnable hands it to the scheduled call; a later
    // change would not move a countdown that already runs.
    o->AddComponent<DisableAfterTime>()->wait = 1.0f;
    o->SetActive(true);
    Frames(5);
    EXPECT_TRUE(o->ActiveSelf());
    // Off and on again: the earlier countdown does not cut the new one short.
    o->SetActive(false);
    o->SetActive(true);
    // These 0.8 s end 1.3 s after the first activation, when the first countdown would have run
    // out, but before the second one does. The next 3 frames bring the second to 1.1 s, past its
    // wait of 1.0 s.
    Frames(8);
    EXPECT_TRUE(o->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(o->ActiveSelf());
    // The first "off" comes from the explicit SetActive(false), the second from DisableAfterTime.
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "off", "on", "off"}));
}

TEST_F(EventsTest, TaggedTriggerAndCollisionCallbacksOver2DContacts) {
    auto* world = engine.AddSystem(std::make_unique<nudge::PhysicsWorld>());
    // Without gravity the bodies stay on y = 0, so the player moves along x alone.
    world->SetGravity({0.0f, 0.0f});
    nudge::LogCapture log;
    // Each body is a circle of radius 0.5, so two of them touch when their centres are 1.0 apart.
    auto makeBody = [&](const std::string& name, float x, const std::string& tag, bool trigger) {
        SceneObject* o = engine.CreateObject(name);
        o->SetTag(tag);
        o->SetPosition({x, 0.0f, 0.0f});
        o->AddComponent<nudge::RigidBody2D>();
        auto* c = o->AddComponent<nudge::CircleCollider2D>();
        c->SetRadius(0.5f);
        c->SetIsTrigger(trigger);
        return o;
    };
    SceneObject* area = makeBody("Area", 0.0f, "Untagged", true);
    // A kinematic body is not pushed by contacts, so the area stays at x = 0 and the wall, set up
    // the same way, at x = 5.
    area->GetComponent<nudge::RigidBody2D>()->SetBodyType(nudge::BodyType2D::Kinematic);
    auto* th = area->AddComponent<TriggerEventHandler>();
    th->eventEnter.AddListener([this] { seen.push_back("trigger enter"); });
    th->eventExit.AddListener([this] { seen.push_back("trigger exit"); });
    SceneObject* wall = makeBody("Wall", 5.0f, "Untagged", false);
    wall->GetComponent<nudge::RigidBody2D>()->SetBodyType(nudge::BodyType2D::Kinematic);
    // The tag is left at its default, "Player", which the moving body below carries.
    auto* ch = wall->AddComponent<CollisionEventHandler>();
    ch->eventEnter.AddListener([this] { seen.push_back("collision enter"); });

    SceneObject* stranger = makeBody("Stranger", 0.0f, "Enemy", false);
    engine.RunFrames(2, 0.02);
    EXPECT_TRUE(seen.empty()) << "other tags are ignored";
    EXPECT_EQ(log.Count(nudge::LogLevel::Info), 1) << "but every entry is logged";
    EXPECT_TRUE(log.Contains("Trigger"));
    // The player is created at the same spot, and two overlapping solid circles would push each
    // other away.
    stranger->DestroyImmediate();

    SceneObject* player = makeBody("Player", 0.0f, "Player", false);
    engine.RunFrames(2, 0.02);
    // At 20 units per second the player leaves the area at x = 1 after 0.05 s and reaches the wall
    // at x = 4 after 0.2 s, so the exit comes before the collision. The 20 frames cover 0.4 s,
    // enough for both.
    player->GetComponent<nudge::RigidBody2D>()->SetVelocity({20.0f, 0.0f});
    engine.RunFrames(20, 0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"trigger enter", "trigger exit", "collision enter"}));
}

} // namespace
