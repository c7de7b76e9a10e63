#pragma once
// Level pictures for the level selection: each level of the game scene's level list rendered
// headless from its start stage into content/levels/thumbnails/<level>.png, with an index of the
// level files they were made from so a check can tell, without rendering, whether they are current.

#include <ostream>
#include <string>
#include <vector>

namespace nudge::tool {

/// The content paths of the game scene's level templates ("levels/level_01_basket.json"), in
/// play order; empty (and an error on err) when the scene or its list can't be read.
std::vector<std::string> LevelList(const std::string& scenePath, std::ostream& err);

/// Fingerprint of a level file's bytes (with the picture format's version), 16 hex digits.
std::string LevelFingerprint(const std::string& fileBytes);

/// Renders every listed level and writes its picture and the index. Returns the number of levels
/// that failed (0 on success).
int WriteThumbnails(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err);

/// Compares the index with the listed levels: each needs its picture and a fingerprint matching
/// its file; pictures of levels no longer listed are reported too. Returns the number of problems.
int CheckThumbnails(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err);

} // namespace nudge::tool
