#pragma once
// Loading content files: level templates and other object templates (kind "template"),
// scenes (kind "scene") and data assets (kind "data"). Strict: every error is one line
// "FILE: JSON.PATH: what was expected", and all errors of a file are reported.
//
//     LoadResult r = ContentLoader::LoadFile("levels/level_012.json");   // content-relative
//     if (!r.Ok()) for (auto& e : r.errors) Log::Error(e);
//     SceneObject* level = Instantiate(*r.content, parent);

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_template.h"
#include "engine/content/type_registry.h"

namespace nudge {

/// The outcome of loading one template or scene file.
struct LoadResult {
    std::shared_ptr<const ContentTemplate> content; ///< nullptr when there were errors
    std::vector<std::string> errors;
    bool Ok() const { return content != nullptr && errors.empty(); }
};

/// The outcome of loading one data asset file.
struct DataLoadResult {
    std::shared_ptr<void> asset; ///< an instance of type (nullptr on errors)
    const TypeInfo* type = nullptr;
    std::vector<std::string> errors;
    bool Ok() const { return asset != nullptr && errors.empty(); }
};

class ContentLoader {
public:
    /// Loads a template or scene by content-relative path (not cached; see ContentLibrary).
    static LoadResult LoadFile(const std::string& contentPath);
    /// Loads a template or scene from text; fileName names it in errors (and resolves nothing).
    static LoadResult LoadText(const std::string& text, const std::string& fileName);
    /// Loads a data asset by content-relative path; expected (optional) is the type it must be.
    static DataLoadResult LoadDataFile(const std::string& contentPath, const TypeInfo* expected = nullptr);
    static DataLoadResult LoadDataText(const std::string& text, const std::string& fileName,
                                       const TypeInfo* expected = nullptr);
    /// Kind of a content file's text: "template", "scene", "data" or "" when unreadable.
    static std::string KindOfText(const std::string& text);
};

/// Loaded templates and data assets by content path, each loaded once and shared.
class ContentLibrary {
public:
    /// The template at a content path; nullptr with errors filled when it does not load.
    static std::shared_ptr<const ContentTemplate> Template(const std::string& contentPath,
                                                           std::vector<std::string>* errors = nullptr);
    /// The data asset at a content path (must be of type; shared by every caller).
    static std::shared_ptr<void> Data(const std::string& contentPath, const TypeInfo& type,
                                      std::vector<std::string>* errors = nullptr);
    /// A typed data asset (T registered with NUDGE_REGISTER_DATA_ASSET).
    template <typename T>
    static std::shared_ptr<T> DataAs(const std::string& contentPath, std::vector<std::string>* errors = nullptr) {
        return std::static_pointer_cast<T>(Data(contentPath, TypeOf<T>(), errors));
    }
    /// Forgets every cached file (tests; after content changed on disk).
    static void Clear();
};

} // namespace nudge
