#pragma once
// Caps on what content files may hold, in one place: every reader of level templates, scenes
// and data assets (the loader, nudge-tool check) goes by these.

#include <cstddef>

namespace nudge {

struct ContentLimits {
    /// Largest content file read (bigger files are refused before parsing).
    static constexpr size_t kMaxFileBytes = size_t(16) << 20;
    /// Deepest bracket nesting of a file (the JSON parser recurses once per level).
    static constexpr int kMaxJsonDepth = 200;
    /// Deepest chain of templates or data assets loading one another.
    static constexpr size_t kMaxNestedFiles = 16;
    /// Error lines kept for one file; the rest are dropped (one bad list can yield thousands).
    static constexpr size_t kMaxErrorsPerFile = 500;
    /// Objects of one template or scene once its nested templates are expanded (a few small
    /// files nesting each other many times would otherwise grow to millions).
    static constexpr size_t kMaxObjects = 20000;
};

} // namespace nudge
