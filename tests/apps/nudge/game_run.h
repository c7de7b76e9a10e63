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
    int frames = 600;              ///< frames of 1/60 s
    bool keepPrefs = false;        ///< write the store to <folder>/prefs.db (else in memory with --fresh)
    std::string prefsFile;         ///< use this store file (a previous run's)
    bool loadingScene = false;     ///< start through the loading scene (else --skip-loading)
    bool expectSuccess = true;     ///< fail the test unless the program exits with 0
};

/// Runs bin/nudge --headless --no-render as described; fails the current test on a bad exit.
GameRun RunGame(const RunSpec& spec);

/// Path of a file below the source folder.
std::string SourcePath(const std::string& relative);

/// Scripted input: tap the level's start target, click a named button, etc. at a real time.
nlohmann::json ClickAt(double t, const std::string& object);

} // namespace nudge_test
