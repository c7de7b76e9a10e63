/*
 * Fires the game's events. Each fire method first reports the event's name and its arguments as
 * JSON to a single optional observer, then invokes the bus event with the real arguments, so the
 * observer hears of an event before its handlers run. The observer is shared by the whole process
 * and is reached through CurrentObserver; the small helpers turn engine objects into JSON values
 * that are valid for null pointers too.
 */
#include "game/core/event_manager.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/input/quadeo.h"
#include "game/levels/level_data.h"
#if __has_include("engine/render/virtual_camera.h")
#include "engine/render/virtual_camera.h"
// Defined only when the camera header exists, since CameraName needs the complete type to treat a
// camera as an engine object.
#define NUDGE_HAS_VIRTUAL_CAMERA 1
#endif

namespace game {

namespace {

// A function-local static is built on first use, so the observer can be set or read even during
// static initialization.
EventManager::Observer& CurrentObserver() {
    static EventManager::Observer observer;
    return observer;
}

// A null pointer becomes JSON null, so a report keeps the same keys whether or not the object is
// there.
nlohmann::json NameOf(const nudge::Object* o) { return o ? nlohmann::json(o->Name()) : nlohmann::json(nullptr); }

nlohmann::json CameraName(const nudge::VirtualCamera* cam) {
#ifdef NUDGE_HAS_VIRTUAL_CAMERA
    return NameOf(cam);
#else
    // With the class only declared, its name cannot be read; the report then says just whether a
    // camera was passed.
    return cam ? nlohmann::json("camera") : nlohmann::json(nullptr);
#endif
}

void Observe(std::string_view event, const nlohmann::json& args) {
    if (const auto& o = CurrentObserver()) o(event, args);
}

// Asked before Observe in the fire methods so that the JSON arguments are not built when nobody
// listens.
bool Observing() { return bool(CurrentObserver()); }

} // namespace

// There is one slot: a new observer replaces the previous one, and an empty one turns reporting
// off.
void EventManager::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

// The names equal the strings the fire methods pass to Observe, so a new event needs an entry here
// as well. The views point at string literals and stay valid for the life of the program.
const std::vector<std::string_view>& EventManager::EventNames() {
    static const std::vector<std::string_view> names = {"OnAdmobAdClosed",
                                                        "OnAdmobBannerLoaded",
                                                        "OnPlayLevelStartFadeIn",
                                                        "OnPlayLevelStartFadeOut",
                                                        "OnPlayFade",
                                                        "OnPreLoadGame",
                                                        "OnLevelLoaded",
                                                        "OnLevelStart",
                                                        "OnTaskComplete",
                                                        "OnLevelComplete",
                                                        "OnLevelSkip",
                                                        "OnUnloadLevel",
                                                        "OnCompleteContinue",
                                                        "OnShowTut",
                                                        "OnLimiterStateChange",
                                                        "OnUpdateCurrency",
                                                        "OnResetLevel",
                                                        "OnDragStart",
                                                        "OnDragEnd",
                                                        "OnDragEndManually",
                                                        "OnPlayClicked",
                                                        "OnSettingClicked"};
    return names;
}

void EventManager::DoFireOnAdmobAdClosed() {
    // An event without payload reports an empty object, not JSON null, so the observer gets an
    // object for every event.
    if (Observing()) Observe("OnAdmobAdClosed", nlohmann::json::object());
    OnAdmobAdClosed.Invoke();
}

void EventManager::DoFireAdmobBannerLoaded() {
    if (Observing()) Observe("OnAdmobBannerLoaded", nlohmann::json::object());
    OnAdmobBannerLoaded.Invoke();
}

void EventManager::DoFirePlayLevelStartFadeIn(nudge::VirtualCamera* cam, nudge::SceneObject* target,
                                              Callback callback) {
    if (Observing())
        Observe("OnPlayLevelStartFadeIn",
                {{"cam", CameraName(cam)}, {"target", NameOf(target)}, {"callback", bool(callback)}});
    // The callback is moved only here, after the report has tested it; moved earlier, it could be
    // reported as missing.
    OnPlayLevelStartFadeIn.Invoke(cam, target, std::move(callback));
}

void EventManager::DoFirePlayLevelStartFadeOut(nudge::VirtualCamera* levelCamera) {
    if (Observing()) Observe("OnPlayLevelStartFadeOut", {{"levelCamera", CameraName(levelCamera)}});
    OnPlayLevelStartFadeOut.Invoke(levelCamera);
}

void EventManager::DoFirePlayFade(Callback callback) {
    if (Observing()) Observe("OnPlayFade", {{"callback", bool(callback)}});
    OnPlayFade.Invoke(std::move(callback));
}

// Writes the fire method of an event without arguments. #Event turns the member's name into the
// reported string, so the two cannot differ: the pair DoFireLevelStart, OnLevelStart reports
// "OnLevelStart" with {} and then calls OnLevelStart.Invoke().
#define NUDGE_SIMPLE_FIRE(Fire, Event)                              \
    void EventManager::Fire() {                                     \
        if (Observing()) Observe(#Event, nlohmann::json::object()); \
        Event.Invoke();                                             \
    }

NUDGE_SIMPLE_FIRE(DoFirePreLoadGame, OnPreLoadGame)
NUDGE_SIMPLE_FIRE(DoFireLevelStart, OnLevelStart)
NUDGE_SIMPLE_FIRE(DoFireTaskComplete, OnTaskComplete)
NUDGE_SIMPLE_FIRE(DoFireLevelComplete, OnLevelComplete)
NUDGE_SIMPLE_FIRE(DoFireLevelSkip, OnLevelSkip)
NUDGE_SIMPLE_FIRE(DoFireUnloadLevel, OnUnloadLevel)
NUDGE_SIMPLE_FIRE(DoFireCompleteContinue, OnCompleteContinue)
NUDGE_SIMPLE_FIRE(DoFireShowTut, OnShowTut)
NUDGE_SIMPLE_FIRE(DoFireUpdateCurrency, OnUpdateCurrency)
NUDGE_SIMPLE_FIRE(DoFireResetLevel, OnResetLevel)
NUDGE_SIMPLE_FIRE(DoFireDragEnd, OnDragEnd)
NUDGE_SIMPLE_FIRE(DoFireDragEndManually, OnDragEndManually)
NUDGE_SIMPLE_FIRE(DoFirePlayClicked, OnPlayClicked)
NUDGE_SIMPLE_FIRE(DoFireSettingClicked, OnSettingClicked)

#undef NUDGE_SIMPLE_FIRE

void EventManager::DoFireLevelLoaded(int levelNo, LevelData* levelData) {
    // Level 3 fired without data reports {"levelNo": 3, "levelData": null}; handlers get the same
    // null pointer and have to expect it.
    if (Observing()) Observe("OnLevelLoaded", {{"levelNo", levelNo}, {"levelData", NameOf(levelData)}});
    OnLevelLoaded.Invoke(levelNo, levelData);
}

void EventManager::DoFireLimiterStateChange(bool state) {
    if (Observing()) Observe("OnLimiterStateChange", {{"state", state}});
    OnLimiterStateChange.Invoke(state);
}

void EventManager::DoFireDragStart(QUADEO* quadeo) {
    // The observer gets only the object's name, while the handlers get the pointer itself.
    if (Observing()) Observe("OnDragStart", {{"quadeo", NameOf(quadeo)}});
    OnDragStart.Invoke(quadeo);
}

} // namespace game
