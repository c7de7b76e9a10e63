/*
 * Forwards each static query to the current input system, looked up anew on every call, and gives
 * a fixed answer when there is none.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace nudge {

bool Input::GetPointerDown() {
    InputSystem* s = InputSystem::Current();
    return s && s->PointerDown();
}

bool Input::GetPointer() {
    InputSystem* s = InputSystem::Current();
    return s && s->PointerHeld();
}

bool Input::GetPointerUp() {
    InputSystem* s = InputSystem::Current();
    return s && s->PointerUp();
}

Vec2 Input::PointerPosition() {
    InputSystem* s = InputSystem::Current();
    return s ? s->PointerPosition() : Vec2{};
}

// Without an input system the pointer is (0, 0), which the default view maps to (-2.8125, 5), its
// top-left corner.
Vec2 Input::PointerWorldPosition() { return ScreenToWorld(PointerPosition()); }

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Current();
    return s && s->KeyDown(key);
}

Vec2 Input::ScreenToWorld(Vec2 screen) {
    if (InputSystem* s = InputSystem::Current()) return s->ScreenToWorld(screen);
    // The default view centres the world origin: pixel (270, 480) gives (0, 0).
    return OrthographicMapping().ScreenToWorld(screen);
}

Vec2 Input::WorldToScreen(Vec2 world) {
    if (InputSystem* s = InputSystem::Current()) return s->WorldToScreen(world);
    return OrthographicMapping().WorldToScreen(world);
}

} // namespace nudge
