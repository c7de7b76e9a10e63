// libFuzzer target over scripted input: any input is parsed as a script, and what parses is
// played through a real input system for a few hundred frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        nudge::Log::SetSink([](nudge::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = nudge::ScriptedInput::LoadText(text, "fuzz.json", error);
    if (!script) return 0;
    nudge::Engine engine;
    engine.CreateObject("PlayButton");
    auto* input = engine.AddSystem(std::make_unique<nudge::InputSystem>());
    input->SetScript(std::move(script));
    engine.RunFrames(300, 1.0 / 60.0);
    return 0;
}
