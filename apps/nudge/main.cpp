// The game executable: a window by default, or the headless runner with --headless.

#include "apps/nudge/game_app.h"
#include "apps/nudge/run_options.h"

int main(int argc, char** argv) {
    nudge_app::RunOptions options;
    int exitCode = 0;
    if (!nudge_app::ParseRunOptions(argc, argv, options, exitCode)) return exitCode;
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main returns: the game stays for the page's lifetime.
    static auto* page = new nudge_app::GameApp(options);
    return page->RunInBrowser();
#else
    nudge_app::GameApp app(options);
    return app.Run();
#endif
}
