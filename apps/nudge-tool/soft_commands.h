#pragma once
// Authoring commands for soft surfaces and jelly bodies: each loads a template file, runs one
// editor operation on a behaviour of the object at a path inside it, and saves the file back.
//
//     nudge-tool build-soft-body content/templates/jelly_wall.json .
//     nudge-tool generate-anchors content/templates/jelly_wall.json .

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace nudge::tool {

struct SoftCommand {
    const char* name;        ///< subcommand, e.g. "build-soft-body"
    const char* description; ///< one line for --help
};

/// The commands, in the order --help lists them.
const std::vector<SoftCommand>& SoftCommands();

/// Runs command on the object at objectPath ("." = the root; "Jelly/Outline" = a path of child
/// names) of the template file and saves it back. Returns the exit status: 0, or 1 with every
/// problem on err (unreadable file, no such object, no behaviour of the command's kind, errors
/// while running); the file is left as it was on failure.
int RunSoftCommand(const std::string& command, const std::string& file, const std::string& objectPath,
                   std::ostream& out, std::ostream& err);

} // namespace nudge::tool
