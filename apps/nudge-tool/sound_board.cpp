/*
 * Walks the sound table in its own order, prints a line for each chosen entry and, when playing,
 * starts the clip and blocks until its time is up. Unknown names and clips that fail to load are
 * reported and counted without ending the walk. A device that doesn't open only gives a warning
 * and leaves the count alone.
 */
#include "apps/nudge-tool/sound_board.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/audio/sound_types.h"
#include "game/audio/sounds_data.h"

namespace nudge::tool {

int SoundBoard(const std::vector<std::string>& names, bool listOnly, double musicSeconds, std::ostream& out,
               std::ostream& err) {
    game::RegisterSoundTypes();
    int problems = 0;
    std::vector<game::SoundType> wanted;
    for (const std::string& n : names) {
        game::SoundType t;
        if (!game::SoundTypeFromName(n, t)) {
            err << "no sound identifier \"" << n << "\"\n";
            ++problems;
        } else {
            wanted.push_back(t);
        }
    }
    AudioSettings settings;
    settings.openDevice = !listOnly;
    AudioSystem audio(settings);
    if (!listOnly && audio.Mode() != AudioMode::Device)
        err << "no sound device opened (driver \"" << audio.DriverName() << "\"): nothing will be heard\n";
    auto table = game::SoundsData::Load("Sounds");
    for (const game::SoundEffect& e : table->m_SoundEffectArray) {
        // An empty list means no filter; otherwise the chosen entries still come in table order,
        // not in the order of names.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.type) == wanted.end()) continue;
        auto clip = audio.LoadClip(e.clip.Path());
        char line[256];
        std::snprintf(line, sizeof line, "%2d %-18s %-34s volume %.2f pitch %.2f %6.2f s", int(e.type),
                      game::SoundTypeName(e.type), e.clip.Path().c_str(), double(e.volume), double(e.pitch),
                      clip ? double(clip->Length()) : 0.0);
        // Flushed here because the delay below would otherwise hold the line back until its sound
        // is over.
        out << line << (clip ? "" : "  (does not load)") << "\n" << std::flush;
        if (!clip) {
            ++problems;
            continue;
        }
        if (listOnly) continue;
        AudioSystem::PlayRequest r;
        r.clip = clip.get();
        r.volume = e.volume;
        r.pitch = e.pitch;
        r.source = "sound board";
        AudioSystem::VoiceId voice = audio.Play(r);
        // Pitch changes the playing time: a 3 s clip at a quantized pitch of 1.5 lasts 2 s.
        double seconds = double(clip->Length()) / double(AudioClip::QuantizePitch(e.pitch));
        if (e.type == game::SoundType::BG_Music) seconds = std::min(seconds, musicSeconds);
        // 0.35 s is added to the playing time, so 2 s waits 2350 ms. The wait blocks this thread.
        SDL_Delay(Uint32((seconds + 0.35) * 1000.0));
        audio.Stop(voice);
    }
    return problems;
}

} // namespace nudge::tool
