#pragma once
// The content folder and asset checks: where content-relative paths point, which paths are
// allowed (no absolute paths, no escape with ".."), and the per-kind resolvers that other
// modules plug in (render for sprites, audio for clips) to check or preload their assets.

#include <memory>
#include <string>

#include "engine/content/field_kind.h"

namespace nudge {

/// Checks (and may preload) assets of one kind. The default resolver checks the file exists.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    /// True when the asset at contentPath (full file path fullPath) can be used; else sets error
    /// to a short reason ("file not found").
    virtual bool Check(AssetKind kind, const std::string& contentPath, const std::string& fullPath,
                       std::string& error) const = 0;
};

class ContentAssets {
public:
    /// The content folder: the one set here, else $NUDGE_CONTENT_DIR, else a "content" folder
    /// next to the executable or up to four folders above it, else "content".
    static const std::string& Root();
    /// Sets the content folder (tests, tools); "" goes back to the automatic choice.
    static void SetRoot(const std::string& folder);
    /// True when path is a usable content-relative path: not empty, relative, with no ".."
    /// part, no backslash and no NUL; else sets why.
    static bool IsSafePath(const std::string& path, std::string& why);
    /// Root() + "/" + path (path must be safe).
    static std::string FullPath(const std::string& path);
    /// True when fullPath, with every link followed, lies inside folder (also after links).
    static bool IsInside(const std::string& folder, const std::string& fullPath);
    /// The content-relative form of a full path under Root(); "" when it is outside.
    static std::string RelativeToRoot(const std::string& fullPath);
    /// Plugs in the resolver of a kind (nullptr: back to the file-exists check).
    static void SetResolver(AssetKind kind, std::shared_ptr<AssetResolver> resolver);
    /// Safe path inside Root() (links followed), then the kind's resolver; sets error when the
    /// asset can't be used.
    static bool Check(AssetKind kind, const std::string& path, std::string& error);
};

} // namespace nudge
