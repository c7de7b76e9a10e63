/*
 * Keeps one process-wide table of 32 layer names, built on first use and shared by naming and both
 * directions of lookup.
 */
#include "engine/content/layer.h"

#include <array>

namespace nudge {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

void LayerNames::Set(int index, const std::string& name) {
    if (index >= 0 && index < 32) Names()[index] = name;
}

const std::string& LayerNames::Name(int index) {
    static const std::string none;
    return index >= 0 && index < 32 ? Names()[index] : none;
}

int LayerNames::Find(const std::string& name) {
    // Unnamed slots hold an empty string, so an empty query would otherwise match layer 1 in the
    // starting table.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

} // namespace nudge
