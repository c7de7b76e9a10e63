#pragma once
// Runs the built game executable headless and reads back its event log: the black-box view of
// a run (bus events in order, screen-state changes, the stored progress at the end).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nudge_test {

/// One finished run of the game executable.
struct GameRun {
    int status = -1;                     ///< exit status of the program
    std::string log;                     ///< what the program wrote to stdout and stderr
    std::vector<nlohmann::json> records; ///< every line of the event log, in order
    std::string folder;                  ///< the run's temporary folder (prefs file, script)

    /// Index of the first record named event at or after index from; -1 when there is none.
    int Find(const std::string& event, int from = 0) const;
    /// Number of records named event at or after index from.
    int Count(const std::string& event, int from = 0) const;
    /// The record at index i.
    const nlohmann::json& At(int i) const { return records.at(size_t(i)); }
    /// Real seconds of record i.
    double RealTime(int i) const { return At(i)["realtime"].get<double>(); }
    /// Bus event names in order (state records left out).
    std::vector<std::string> BusEvents() const;
    /// Index of the first "State" record at or after from whose screens include view; -1 when none.
    int FindView(const std::string& view, int from = 0) const;
    /// The stored progress of the final record ("RunEnd").
    nlohmann::json Progress() const;
};

/// Options of one run.
struct RunSpec {
    std::vector<std::string> args; ///< extra command-line arguments (e.g. "--fresh", "--level", "2")
    std::string script;            ///< scripted input (JSON text); "" for none
    std::string scriptFile;        ///< or a scripted input file
    int frames = 600;              ///< frames of 1/60 s; 0 or less: no --frames
    bool keepPrefs = false;        ///< write the store to <folder>/prefs.db (else in memory with --fresh)
    std::string prefsFile;         ///< use this store file (a previous run's)
    /// Draw every frame (the default, so that sanitizer builds check the drawing of every flow);
    /// false runs with --no-render.
    bool render = true;
    int expectStatus = 0;      ///< the exit status the run must end with
    std::string contentDir;    ///< play the content of this folder instead of content/
    bool loadingScene = false; ///< start through the loading scene (else --skip-loading)
};

/// Runs bin/nudge --headless as described; fails the current test on another exit status.
GameRun RunGame(const RunSpec& spec);

/// The command line RunGame runs for spec, writing its event log and output below folder.
std::string GameCommand(const RunSpec& spec, const std::string& folder);

/// Reads a run's event log (one JSON record a line).
std::vector<nlohmann::json> ReadEvents(const std::string& file);

/// A new folder of this process under the system's temporary folder, named NAME-XXXXXX; "" when
/// none could be made. The folders are removed when the process ends, unless a test failed (then
/// they stay for a look, and their paths are printed).
std::string RunFolder(const std::string& name);

/// Path of a file below the source folder.
std::string SourcePath(const std::string& relative);

/// Scripted input: tap the level's start target, click a named button, etc. at a real time.
nlohmann::json ClickAt(double t, const std::string& object);

} // namespace nudge_test
