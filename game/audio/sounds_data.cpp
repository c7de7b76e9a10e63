/*
 * Fetches the sound table by name from the audio system's loader or the content library, and
 * replaces a failed load with an empty table so that callers can skip the null check.
 */
#include "game/audio/sounds_data.h"

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "engine/log/log.h"

namespace game {

std::shared_ptr<const SoundsData> SoundsData::Load(const std::string& name) {
    std::vector<std::string> errors;
    std::shared_ptr<const SoundsData> table;
    nudge::AudioSystem* audio = nudge::AudioSystem::Current();
    const std::string text = audio ? audio->LoadDataAsset(name) : std::string();
    // Empty text covers both a missing audio system and a loader that returned nothing; the name
    // "Sounds" then becomes the path sounds/Sounds.json.
    if (!text.empty()) {
        nudge::DataLoadResult r = nudge::ContentLoader::LoadDataText(text, name, &nudge::TypeOf<SoundsData>());
        errors = std::move(r.errors);
        // Text that arrives but does not load leaves table null, with no second try from the
        // content file.
        if (r.Ok()) table = std::static_pointer_cast<const SoundsData>(r.asset);
    } else {
        table = nudge::ContentLibrary::DataAs<SoundsData>("sounds/" + name + ".json", &errors);
    }
    for (const std::string& e : errors) nudge::Log::Error(e);
    if (!table) {
        nudge::Log::Error("the sound table \"" + name + "\" did not load; every sound is silent");
        table = std::make_shared<SoundsData>();
    }
    return table;
}

void SoundsData::Describe(nudge::TypeBuilder<SoundsData>& t) {
    t.Field("m_SoundEffectArray", &SoundsData::m_SoundEffectArray);
    t.Field("m_MultiSoundEffectArray", &SoundsData::m_MultiSoundEffectArray);
}

NUDGE_REGISTER_DATA_ASSET(SoundsData)

} // namespace game
