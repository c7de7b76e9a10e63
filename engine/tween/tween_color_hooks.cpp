/*
 * Keeps a named, ordered list of callbacks that locate a colour on a scene object, and asks them
 * in turn until one answers.
 */
#include "engine/tween/tween_color_hooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nudge {

namespace {

struct NamedHook {
    std::string name;
    TweenColorHooks::Hook hook;
};

// A function-local static is built on first use, so a hook can be registered from another file's
// static initialiser.
std::vector<NamedHook>& Hooks() {
    static std::vector<NamedHook> hooks;
    return hooks;
}

} // namespace

void TweenColorHooks::Register(const std::string& name, Hook hook) {
    for (auto& h : Hooks()) {
        if (h.name == name) {
            // Replacing in place keeps the hook's position, and with it its precedence in Find.
            h.hook = std::move(hook);
            return;
        }
    }
    Hooks().push_back({name, std::move(hook)});
}

void TweenColorHooks::Unregister(const std::string& name) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const NamedHook& h) { return h.name == name; }),
                hooks.end());
}

bool TweenColorHooks::Find(SceneObject& object, ColorAccess& access) {
    for (const auto& h : Hooks())
        if (h.hook && h.hook(object, access)) return true;
    return false;
}

} // namespace nudge
