// nudge-tool: checks content files (templates, scenes, data assets) against the registered
// types, and lists those types.
//
//     nudge-tool check content/levels/level_001.json content/templates/*.json
//     nudge-tool types --markdown
//     nudge-tool serve-config config.json --port 8765
//     nudge-tool sounds [--list] [Cow DogBark ...]     (plays every sound of the game)

#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/nudge-tool/content_check.h"
#include "apps/nudge-tool/thumbnails.h"
#include "apps/nudge-tool/events_command.h"
#include "apps/nudge-tool/soft_commands.h"
#include "monetization/analytics/analytics_catalogue.h"
#include "apps/nudge-tool/serve_config.h"
#include "apps/nudge-tool/sound_board.h"
#include "engine/content/content_assets.h"
#include "engine/core/engine.h"

// Declares every subcommand with the variables its options fill, parses once, then runs the chosen
// one. The dispatch order matters: commands that need no engine, or make their own, return before
// the Engine below is constructed, and the content root is set before the commands that look up
// assets by relative path.
int main(int argc, char** argv) {
    CLI::App app{"Nudge content tool"};
    // Exactly one subcommand is required, so at most one of the branches after parsing applies,
    // and options of different subcommands can share a variable.
    app.require_subcommand(1);
    std::string contentDir;
    app.add_option("--content", contentDir, "content folder that asset and template paths are relative to");

    // CLI11 keeps references to the variables given to it. They must therefore live until parsing
    // is done, and their initial values serve as the defaults.
    std::vector<std::string> files;
    CLI::App* check = app.add_subcommand("check", "load files and report every error (exit status 1 on errors)");
    check->add_option("files", files, "template, scene or data-asset files")->required();

    bool markdown = false;
    CLI::App* types = app.add_subcommand("types", "list the registered types with their fields and operations");
    types->add_flag("--markdown", markdown, "as Markdown tables");

    std::string configFile;
    int port = 8765;
    int delayMs = 0;
    CLI::App* serve = app.add_subcommand(
        "serve-config", "serve a configuration document on 127.0.0.1 for a running game (nudge --config-url ...)");
    serve->add_option("file", configFile, "JSON object of configuration key -> value (read again at every fetch)")
        ->required();
    // The range is checked while parsing, so ServeConfig() gets a port from 0 to 65535; 70000 ends
    // with a usage error.
    serve->add_option("--port", port, "port on 127.0.0.1 (0: any free port)")->check(CLI::Range(0, 65535));
    serve->add_option("--delay-ms", delayMs, "answer this much later (to try a slow network)")
        ->check(CLI::NonNegativeNumber);

    // The options write straight into the struct that PrintEvents() takes. The time stays text
    // here and is parsed there, so a bad --since is reported by that command and not by the
    // parser.
    nudge::tool::EventsOptions events;
    CLI::App* eventsCmd = app.add_subcommand("events", "print the local analytics event log, one event per line");
    eventsCmd->add_option("--service", events.service, "only this service (GameAnalytics, ByteBrew, Firebase, Adjust)");
    eventsCmd->add_option("--since", events.since,
                          "only events from this time: seconds since 1970 or YYYY-MM-DD[THH:MM]");
    eventsCmd->add_option("--log", events.log, "the log file (default: the game's, beside its preference store)");
    eventsCmd->add_flag("--json", events.json, "one JSON object per line");

    CLI::App* catalogue =
        app.add_subcommand("analytics-catalogue", "print the analytics event catalogue as a Markdown table");

    std::vector<std::string> soundNames;
    bool listOnly = false;
    // Used when --music-seconds is not given; its help text repeats the number, so the two have to
    // change together.
    double musicSeconds = 15.0;
    CLI::App* sounds = app.add_subcommand("sounds", "play every sound of the sound table in turn (or the named ones)");
    sounds->add_option("names", soundNames, "sound identifiers to play (default: all 75)");
    sounds->add_flag("--list", listOnly, "only list the table");
    sounds->add_option("--music-seconds", musicSeconds, "how long to play the background music (default 15)");
    std::string softFile, softObject;
    std::vector<CLI::App*> softCommands;
    // One subcommand is made per entry of SoftCommands(), so a new authoring command needs only a
    // row in that table. All of them fill the same two strings.
    for (const auto& c : nudge::tool::SoftCommands()) {
        CLI::App* sub = app.add_subcommand(c.name, c.description);
        sub->add_option("file", softFile, "the template file to edit (saved back in place)")->required();
        sub->add_option("object", softObject, "path of the object inside it (\".\" = the root)")->required();
        // The pointers are kept to find out after parsing which one was chosen. The App objects
        // themselves belong to app.
        softCommands.push_back(sub);
    }
    bool checkPictures = false;
    CLI::App* thumbs = app.add_subcommand(
        "thumbnails", "draw the level pictures of the level selection into levels/thumbnails/ (or --check them)");
    thumbs->add_flag("--check", checkPictures, "only report pictures missing or older than their level (exit 1)");

    // This macro returns from main on a parse error and also for --help, with the exit status
    // CLI11 picks. Code below it runs only with complete, checked options.
    CLI11_PARSE(app, argc, argv);
    if (*thumbs) {
        // Set here as well, because this branch returns before the common SetRoot() call further
        // down, and the scene path on the next line is relative to the content folder.
        if (!contentDir.empty()) nudge::ContentAssets::SetRoot(contentDir);
        std::vector<std::string> levels = nudge::tool::LevelList("scenes/game.json", std::cerr);
        // Without a level there is nothing to compare or draw, and a count of zero bad pictures
        // could pass for success.
        if (levels.empty()) return 1;
        int bad = checkPictures ? nudge::tool::CheckThumbnails(levels, std::cout, std::cerr)
                                : nudge::tool::WriteThumbnails(levels, std::cout, std::cerr);
        // The count is reduced to 0 or 1, because a POSIX exit status keeps only eight bits: 256
        // bad pictures would read as 0.
        return bad == 0 ? 0 : 1;
    }
    // Blocks until the user stops the server. The content folder plays no part, as the file is an
    // ordinary path.
    if (*serve) return nudge::tool::ServeConfig(configFile, port, delayMs);
    if (*catalogue) {
        std::cout << monetization::AnalyticsCatalogue::Markdown();
        return 0;
    }
    if (*eventsCmd) return nudge::tool::PrintEvents(events, std::cout, std::cerr);
    if (!contentDir.empty()) nudge::ContentAssets::SetRoot(contentDir);
    // Runs before the engine below is made, since RunSoftCommand() constructs an Engine of its own
    // and two would otherwise exist at once.
    for (CLI::App* sub : softCommands)
        if (*sub) return nudge::tool::RunSoftCommand(sub->get_name(), softFile, softObject, std::cout, std::cerr);
    // Components are constructed to check values and read defaults; some expect an engine.
    nudge::Engine engine;

    if (*check) {
        int bad = nudge::tool::CheckFiles(files, std::cout, std::cerr);
        if (bad > 0) {
            // The total is the number of paths given, so a file named twice counts twice on both
            // sides.
            std::cerr << bad << " of " << files.size() << " file(s) have errors\n";
            return 1;
        }
        return 0;
    }
    if (*types) nudge::tool::ListTypes(std::cout, markdown);
    // The result is a count here too, and anything above zero becomes exit status 1.
    if (*sounds) return nudge::tool::SoundBoard(soundNames, listOnly, musicSeconds, std::cout, std::cerr) > 0 ? 1 : 0;
    return 0;
}
