#pragma once
// What the content loaders share: reading a file of the content folder and parsing its JSON
// within the content limits, and the check of a file's top-level keys.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/content/internal/file_context.h"
#include "engine/content/strict_json.h"

namespace nudge::detail {

/// Reads a content-relative file; on failure adds an error line naming it.
bool ReadContentText(const std::string& contentPath, std::string& text, std::vector<std::string>& errors);
/// Parses a content file's text within the content limits; on failure adds error lines.
bool ParseContentJson(const std::string& text, const std::string& file, Json& out, std::vector<std::string>& errors);
/// Reports keys of a file's top level other than the allowed ones.
void CheckTopKeys(const Json& j, std::initializer_list<const char*> allowed, FileContext& ctx);

} // namespace nudge::detail
