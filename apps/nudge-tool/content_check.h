#pragma once
// The checks of the content tool: load template, scene and data-asset files and report every
// error, and print the registry's descriptions of the known types.

#include <iosfwd>
#include <string>
#include <vector>

namespace nudge::tool {

/// Loads each file (a path on disk) and prints a one-line summary per good file to out and
/// every error line to err. Returns the number of files with errors.
int CheckFiles(const std::vector<std::string>& files, std::ostream& out, std::ostream& err);

/// Prints every registered type with its fields (kind and default) and operations; as Markdown
/// tables when markdown is set.
void ListTypes(std::ostream& out, bool markdown);

} // namespace nudge::tool
