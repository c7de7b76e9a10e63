/*
 * Locates the content folder and decides whether a content path may be used. One function-local
 * State holds the root, chosen on first use or set by SetRoot, and a resolver slot per asset kind.
 * Check runs in stages: the text rules of IsSafePath, then IsInside on the path with links
 * resolved, then the kind's resolver or, without one, a plain file test.
 */
#include "engine/content/content_assets.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace nudge {

namespace fs = std::filesystem;

namespace {

struct State {
    std::string root;
    bool chosen = false;
    // Indexed by the numeric value of AssetKind, which must stay below 6.
    std::array<std::shared_ptr<AssetResolver>, 6> resolvers;
};

State& GetState() {
    static State s;
    return s;
}

std::string ChooseRoot() {
    // A non-empty environment variable wins over any search.
    if (const char* env = std::getenv("NUDGE_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // Looks in the executable's folder and up to four parents. From /opt/game/bin it tries
        // /opt/game/bin/content, /opt/game/content, /opt/content and /content, then stops at the
        // root.
        for (int i = 0; i < 5 && !dir.empty(); ++i) {
            if (fs::is_directory(dir / "content", ec)) return (dir / "content").string();
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
    }
    return "content";
}

} // namespace

const std::string& ContentAssets::Root() {
    State& s = GetState();
    if (!s.chosen) {
        s.root = ChooseRoot();
        s.chosen = true;
    }
    return s.root;
}

void ContentAssets::SetRoot(const std::string& folder) {
    State& s = GetState();
    s.root = folder;
    // An empty folder clears the choice, so the next Root() searches again.
    s.chosen = !folder.empty();
}

bool ContentAssets::IsSafePath(const std::string& path, std::string& why) {
    if (path.empty()) {
        why = "empty path";
        return false;
    }
    if (path.size() > 1024) {
        why = "path too long";
        return false;
    }
    for (char c : path)
        if (c == '\0' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            why = "path has a backslash or a control character";
            return false;
        }
    // The colon test catches drive prefixes such as "C:".
    if (path[0] == '/' || (path.size() > 1 && path[1] == ':')) {
        why = "absolute paths are not allowed (paths are relative to the content folder)";
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            why = "\"..\" is not allowed (paths must stay inside the content folder)";
            return false;
        }
        // "sprites//box.png" fails here; the empty last part of "sprites/" passes.
        if (part.empty() && slash != std::string::npos) {
            why = "empty path part";
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ContentAssets::FullPath(const std::string& path) { return (fs::path(Root()) / path).string(); }

std::string ContentAssets::RelativeToRoot(const std::string& fullPath) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(Root(), ec);
    if (ec) return {};
    fs::path p = fs::weakly_canonical(fullPath, ec);
    if (ec) return {};
    fs::path rel = p.lexically_relative(root);
    std::string s = rel.generic_string();
    std::string why;
    // A file outside the root yields a path starting with "..", which IsSafePath rejects, so the
    // result is empty.
    if (s.empty() || s == "." || !IsSafePath(s, why)) return {};
    return s;
}

void ContentAssets::SetResolver(AssetKind kind, std::shared_ptr<AssetResolver> resolver) {
    GetState().resolvers[size_t(kind)] = std::move(resolver);
}

bool ContentAssets::IsInside(const std::string& folder, const std::string& fullPath) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    fs::path target = fs::weakly_canonical(fullPath, ec);
    if (ec) return false;
    fs::path rel = target.lexically_relative(root);
    // Compares whole path parts, not text prefixes: /g/content2/a seen from /g/content is
    // ../content2/a, so it is outside. The folder itself gives "." and counts as inside.
    return !rel.empty() && *rel.begin() != "..";
}

bool ContentAssets::Check(AssetKind kind, const std::string& path, std::string& error) {
    if (!IsSafePath(path, error)) return false;
    std::string full = FullPath(path);
    if (!IsInside(Root(), full)) {
        error = "a link leads outside the content folder";
        return false;
    }
    // A resolver has the final say and replaces the file test below.
    if (auto& r = GetState().resolvers[size_t(kind)]) return r->Check(kind, path, full, error);
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        error = "file not found in the content folder";
        return false;
    }
    return true;
}

} // namespace nudge
