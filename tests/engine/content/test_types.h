#pragma once
// Component, record and data-asset types that exercise every field kind and reference kind of
// the content format; registered for the content tests.

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/callback_list.h"
#include "engine/content/layer.h"
#include "engine/content/type_registry.h"
#include "engine/core/behaviour.h"

namespace nudge::test {

enum class Mood { Calm = 0, Happy = 3, Angry = 7 };
NUDGE_ENUM_TABLE(Mood, {"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry})

class Door;

/// A nested record with a reference and a callback list (like a delayed-event record).
struct DelayedStep {
    std::string name = "Step";
    float delay = 0.5f;
    Handle<SceneObject> who;
    CallbackList<> onDo;
    static void Describe(TypeBuilder<DelayedStep>& t);
};

/// Data asset: a table of numbers shared by every reference.
struct NumberTable {
    std::vector<int> numbers;
    std::string label = "table";
    static void Describe(TypeBuilder<NumberTable>& t);
};

/// Records the calls it gets, in a log shared by a test.
class Door : public Behaviour {
public:
    static std::vector<std::string>* log;
    std::string label = "door";
    int openCount = 0;
    void Open();
    void OpenBy(float amount);
    void SetCount(int n);
    void Say(const std::string& s);
    void SetFlag(bool b);
    void Point(SceneObject* o);
    void PointDoor(Door* d);
    const char* TypeName() const override { return "Door"; }
    static void Describe(TypeBuilder<Door>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
};

/// A door that is a kind of door (inherits fields and operations).
class SlidingDoor : public Door {
public:
    float slide = 2.0f;
    const char* TypeName() const override { return "SlidingDoor"; }
    static void Describe(TypeBuilder<SlidingDoor>& t);
};

/// Every field kind at once.
class Everything : public Behaviour {
public:
    bool b = true;
    int i = 7;
    float f = 1.5f;
    std::string s = "hello";
    Vec2 v2{1, 2};
    Vec3 v3{1, 2, 3};
    Color color{1, 0, 0, 1};
    Mood mood = Mood::Happy;
    Layer layer = 0;
    LayerMask mask = LayerMask::All();
    Handle<SceneObject> obj;
    Handle<SceneObject> transformRef;
    Handle<Door> door;
    Handle<Component> anyComponent;
    SpriteRef sprite;
    AudioClipRef clip;
    TemplateRef piece;
    DataAssetRef<NumberTable> table;
    std::vector<int> ints;
    std::vector<std::string> strings;
    std::vector<Handle<SceneObject>> objs;
    std::vector<Handle<Door>> doors;
    std::vector<Mood> moods;
    std::vector<DelayedStep> steps;
    DelayedStep single;
    CallbackList<> onGo;
    CallbackList<float> onValue;
    SenderDataCallbackList onEvent;

    float Speed() const { return m_speed; }
    /// Clamps to 0..10.
    void SetSpeed(float v) { m_speed = v < 0 ? 0 : v > 10 ? 10 : v; }
    const char* TypeName() const override { return "Everything"; }
    static void Describe(TypeBuilder<Everything>& t);

private:
    float m_speed = 1.0f;
};

/// Registers the test types (the linker keeps their object file through this call).
void RegisterTestTypes();

} // namespace nudge::test
