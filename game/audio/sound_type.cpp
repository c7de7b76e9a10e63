/*
 * Looks identifiers and names up in the enum table, in either direction.
 */
#include "game/audio/sound_type.h"

namespace game {

const char* SoundTypeName(SoundType type) {
    const std::string* name = nudge::EnumTableOf<SoundType>().FindName(int64_t(type));
    return name ? name->c_str() : "";
}

// On an unknown name, out keeps the caller's value.
bool SoundTypeFromName(std::string_view name, SoundType& out) {
    int64_t value = 0;
    if (!nudge::EnumTableOf<SoundType>().FindValue(std::string(name), value)) return false;
    out = SoundType(value);
    return true;
}

} // namespace game
