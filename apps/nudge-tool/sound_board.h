#pragma once
// The sound board of nudge-tool: lists the sound table and plays its clips on the sound device,
// one after another, so every sound of the game can be heard.

#include <ostream>
#include <string>
#include <vector>

namespace nudge::tool {

/// Lists every entry of the sound table "Sounds" (identifier, clip, volume, pitch, length) and,
/// unless listOnly, plays each at its volume and pitch (music for at most musicSeconds).
/// names limits it to those identifiers ("Cow", "BG_Music"). Returns the number of problems
/// (unknown names, clips that do not load).
int SoundBoard(const std::vector<std::string>& names, bool listOnly, double musicSeconds, std::ostream& out,
               std::ostream& err);

} // namespace nudge::tool
