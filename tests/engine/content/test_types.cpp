#include "tests/engine/content/test_types.h"

namespace nudge::test {

std::vector<std::string>* Door::log = nullptr;

void DelayedStep::Describe(TypeBuilder<DelayedStep>& t) {
    t.Field("name", &DelayedStep::name);
    t.Field("delay", &DelayedStep::delay);
    t.Field("who", &DelayedStep::who);
    t.Field("onDo", &DelayedStep::onDo);
}

void NumberTable::Describe(TypeBuilder<NumberTable>& t) {
    t.Field("numbers", &NumberTable::numbers);
    t.Field("label", &NumberTable::label);
}

static void Note(const std::string& s) {
    if (Door::log) Door::log->push_back(s);
}

void Door::Open() {
    ++openCount;
    Note(GetObject().Name() + ".Open");
}
void Door::OpenBy(float amount) { Note(GetObject().Name() + ".OpenBy " + std::to_string(amount).substr(0, 4)); }
void Door::SetCount(int n) { Note(GetObject().Name() + ".SetCount " + std::to_string(n)); }
void Door::Say(const std::string& s) { Note(GetObject().Name() + ".Say " + s); }
void Door::SetFlag(bool b) { Note(GetObject().Name() + ".SetFlag " + (b ? "true" : "false")); }
void Door::Point(SceneObject* o) { Note(GetObject().Name() + ".Point " + (o ? o->Name() : "none")); }
void Door::PointDoor(Door* d) { Note(GetObject().Name() + ".PointDoor " + (d ? d->label : "none")); }
void Door::OnCreate() { Note(GetObject().Name() + ".OnCreate"); }
void Door::OnEnable() { Note(GetObject().Name() + ".OnEnable"); }
void Door::OnStart() { Note(GetObject().Name() + ".OnStart"); }

void Door::Describe(TypeBuilder<Door>& t) {
    t.Field("label", &Door::label);
    t.Field("openCount", &Door::openCount);
    t.Operation("Open", &Door::Open);
    t.Operation("OpenBy", &Door::OpenBy);
    t.Operation("SetCount", &Door::SetCount);
    t.Operation("Say", &Door::Say);
    t.Operation("SetFlag", &Door::SetFlag);
    t.Operation("Point", &Door::Point);
    t.Operation("PointDoor", &Door::PointDoor);
}

void SlidingDoor::Describe(TypeBuilder<SlidingDoor>& t) {
    t.Inherit<Door>();
    t.Field("slide", &SlidingDoor::slide);
}

void Everything::Describe(TypeBuilder<Everything>& t) {
    t.Field("b", &Everything::b);
    t.Field("i", &Everything::i);
    t.Field("f", &Everything::f);
    t.Field("s", &Everything::s);
    t.Field("v2", &Everything::v2);
    t.Field("v3", &Everything::v3);
    t.Field("color", &Everything::color);
    t.Field("mood", &Everything::mood);
    t.Field("layer", &Everything::layer);
    t.Field("mask", &Everything::mask);
    t.Field("obj", &Everything::obj);
    t.Field("transformRef", &Everything::transformRef);
    t.Field("door", &Everything::door);
    t.Field("anyComponent", &Everything::anyComponent);
    t.Field("sprite", &Everything::sprite);
    t.Field("clip", &Everything::clip);
    t.Field("piece", &Everything::piece);
    t.Field("table", &Everything::table);
    t.Field("ints", &Everything::ints);
    t.Field("strings", &Everything::strings);
    t.Field("objs", &Everything::objs);
    t.Field("doors", &Everything::doors);
    t.Field("moods", &Everything::moods);
    t.Field("steps", &Everything::steps);
    t.Field("single", &Everything::single);
    t.Field("onGo", &Everything::onGo);
    t.Field("onValue", &Everything::onValue);
    t.Field("onEvent", &Everything::onEvent);
    t.Property("speed", &Everything::SetSpeed, &Everything::Speed);
}

NUDGE_REGISTER_COMPONENT(Door)
NUDGE_REGISTER_COMPONENT(SlidingDoor)
NUDGE_REGISTER_COMPONENT(Everything)
NUDGE_REGISTER_DATA_ASSET(NumberTable)
NUDGE_REGISTER_RECORD(DelayedStep)

void RegisterTestTypes() {
    NUDGE_CALL_TYPE(Door);
    NUDGE_CALL_TYPE(SlidingDoor);
    NUDGE_CALL_TYPE(Everything);
    NUDGE_CALL_TYPE(NumberTable);
    NUDGE_CALL_TYPE(DelayedStep);
}

} // namespace nudge::test
