/*
 * Reads, parses and caches content files. ReadContentText and ParseContentJson are the common
 * front end: ContentLoadJob uses them for templates and scenes, LoadDataFile and LoadDataText for
 * data assets. ContentLibrary sits on top, keeps successful loads by content path, and tracks the
 * paths being loaded to stop cycles and runaway nesting. Its cache and stack are process-wide
 * statics without a lock, so calls into the library must not overlap on several threads.
 */
#include "engine/content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/content/content_assets.h"
#include "engine/content/content_load_job.h"
#include "engine/content/content_limits.h"
#include "engine/content/field_codec.h"
#include "engine/content/internal/content_text.h"
#include "engine/content/internal/file_context.h"
#include "engine/content/strict_json.h"
#include "engine/log/log.h"

namespace nudge {

namespace {

using detail::CheckTopKeys;
using detail::FileContext;
using detail::JsonTypeName;

// Content paths now being loaded, outermost first. Templates and data assets share it, so a chain
// that mixes the two counts toward one depth limit.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// The data entries keep the asset's actual type beside the untyped pointer, so that a later
// request for another type can be checked before anyone casts it.
struct Cache {
    std::map<std::string, std::shared_ptr<const ContentTemplate>> templates;
    std::map<std::string, std::pair<const TypeInfo*, std::shared_ptr<void>>> data;
};

Cache& GetCache() {
    static Cache cache;
    return cache;
}

} // namespace

namespace detail {

bool ParseContentJson(const std::string& text, const std::string& file, Json& out, std::vector<std::string>& errors) {
    StrictJson::Limits limits;
    limits.maxBytes = ContentLimits::kMaxFileBytes;
    limits.maxDepth = ContentLimits::kMaxJsonDepth;
    return StrictJson::Parse(text, file, limits, out, errors);
}

// Checks the path's spelling, then where its links lead, and only then opens the file. text is
// written on success only; each failure adds one error line.
bool ReadContentText(const std::string& contentPath, std::string& text, std::vector<std::string>& errors) {
    std::string why;
    if (!ContentAssets::IsSafePath(contentPath, why)) {
        errors.push_back(contentPath + ": " + why);
        return false;
    }
    // A path without ".." can still leave the folder through a symbolic link, which the spelling
    // check cannot see.
    if (!ContentAssets::IsInside(ContentAssets::Root(), ContentAssets::FullPath(contentPath))) {
        errors.push_back(contentPath + ": a link leads outside the content folder");
        return false;
    }
    std::ifstream in(ContentAssets::FullPath(contentPath), std::ios::binary);
    if (!in) {
        errors.push_back(contentPath + ": file not found in the content folder (" + ContentAssets::Root() + ")");
        return false;
    }
    std::ostringstream ss;
    // An empty file gives empty text and still counts as read.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// j must be an object, since the loop asks for keys. Each unknown key gets its own error.
void CheckTopKeys(const Json& j, std::initializer_list<const char*> allowed, FileContext& ctx) {
    std::string list;
    // "comment" is accepted but not advertised: for a template the message lists "kind, version,
    // root".
    for (const char* k : allowed)
        if (std::string(k) != "comment") list += (list.empty() ? "" : ", ") + std::string(k);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known) ctx.ErrorAt(it.key(), "unknown key \"" + it.key() + "\" (keys: " + list + ")");
    }
}

} // namespace detail

std::string ContentLoader::KindOfText(const std::string& text) {
    // Json::parse is called directly below, without the limits of ParseContentJson, so size and
    // nesting are checked here first.
    if (text.size() > ContentLimits::kMaxFileBytes || StrictJson::Depth(text) > ContentLimits::kMaxJsonDepth) return {};
    // With exceptions off, bad text gives a discarded value, which is not an object and so ends as
    // "".
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    auto k = j.find("kind");
    if (k == j.end() || !k->is_string()) return {};
    std::string s = k->get<std::string>();
    return s == "template" || s == "scene" || s == "data" ? s : std::string();
}

LoadResult ContentLoader::LoadText(const std::string& text, const std::string& fileName) {
    return ContentLoadJob(text, fileName).Finish();
}

LoadResult ContentLoader::LoadFile(const std::string& contentPath) { return ContentLoadJob(contentPath).Finish(); }

DataLoadResult ContentLoader::LoadDataText(const std::string& text, const std::string& fileName,
                                           const TypeInfo* expected) {
    DataLoadResult r;
    Json j;
    if (!detail::ParseContentJson(text, fileName, j, r.errors)) return r;
    FileContext ctx(fileName, r.errors);
    // The is_object() test must come first because value() throws on other types. A missing kind
    // reads as null, which differs from "data".
    if (!j.is_object() || j.value("kind", Json()) != "data") {
        ctx.Error("expected a data asset {\"kind\": \"data\", \"type\": name, \"fields\": {...}}");
        return r;
    }
    CheckTopKeys(j, {"kind", "version", "type", "fields", "comment"}, ctx);
    auto typeIt = j.find("type");
    const TypeInfo* type =
        typeIt != j.end() && typeIt->is_string() ? TypeRegistry::Find(typeIt->get<std::string>()) : nullptr;
    // An unknown name, a type of another category and a type that cannot be created all end in the
    // same error.
    if (!type || type->category != TypeInfo::Category::DataAsset || !type->createShared) {
        ctx.ErrorAt("type", "expected the name of a data asset type, got " +
                                (typeIt == j.end() ? std::string("nothing") : JsonTypeName(*typeIt)));
        return r;
    }
    // A type derived from the expected one passes too.
    if (expected && !type->IsA(*expected)) {
        ctx.ErrorAt("type", "expected a " + expected->name + " data asset, got " + type->name);
        return r;
    }
    std::shared_ptr<void> inst = type->createShared();
    // Without "fields" the new instance is returned as createShared made it.
    if (auto f = j.find("fields"); f != j.end()) {
        PathStep at(ctx, "fields");
        detail::ReadRecord(*type, inst.get(), *f, ctx);
    }
    // On errors the partly filled instance is dropped, and the caller gets a null asset with the
    // error list.
    if (r.errors.empty()) {
        r.asset = std::move(inst);
        r.type = type;
    }
    return r;
}

DataLoadResult ContentLoader::LoadDataFile(const std::string& contentPath, const TypeInfo* expected) {
    DataLoadResult r;
    std::string text;
    if (!detail::ReadContentText(contentPath, text, r.errors)) return r;
    return LoadDataText(text, contentPath, expected);
}

// Tries the cache, then refuses cycles and excess depth, then loads. Only successes are cached, so
// a file that failed is read again on the next request.
std::shared_ptr<const ContentTemplate> ContentLibrary::Template(const std::string& contentPath,
                                                                std::vector<std::string>* errors) {
    Cache& cache = GetCache();
    if (auto it = cache.templates.find(contentPath); it != cache.templates.end()) return it->second;
    auto& stack = LoadingStack();
    std::vector<std::string> errs;
    // If a.json loads b.json and that asks for a.json again, the stack holds both and the message
    // shows "a.json -> b.json -> a.json". The cache lookup above cannot hide this, as a file is
    // cached only after its load has ended.
    if (std::find(stack.begin(), stack.end(), contentPath) != stack.end()) {
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        errs.push_back(contentPath + ": the template contains itself (" + chain + contentPath + ")");
    } else if (stack.size() >= ContentLimits::kMaxNestedFiles) {
        // With 16 files already on the stack, the 17th is refused.
        errs.push_back(contentPath + ": templates nested more than " + std::to_string(ContentLimits::kMaxNestedFiles) +
                       " deep");
    } else {
        // Pushed before the load so that requests made during it see this file as an ancestor, and
        // popped before the result is looked at, so that success and failure both leave the stack
        // balanced.
        stack.push_back(contentPath);
        LoadResult r = ContentLoader::LoadFile(contentPath);
        stack.pop_back();
        if (r.Ok()) {
            cache.templates[contentPath] = r.content;
            return r.content;
        }
        errs = std::move(r.errors);
    }
    // Errors go either to the caller's list or to the log, not to both.
    if (errors)
        errors->insert(errors->end(), errs.begin(), errs.end());
    else
        for (const auto& e : errs) Log::Error(e);
    return nullptr;
}

std::shared_ptr<void> ContentLibrary::Data(const std::string& contentPath, const TypeInfo& type,
                                           std::vector<std::string>* errors) {
    Cache& cache = GetCache();
    std::vector<std::string> errs;
    if (auto it = cache.data.find(contentPath); it != cache.data.end()) {
        // The check uses the asset's actual type, so an asset first requested as a base type can
        // later be given out as its derived type.
        if (it->second.first->IsA(type)) return it->second.second;
        errs.push_back(contentPath + ": expected a " + type.name + " data asset, got " + it->second.first->name);
    } else {
        auto& stack = LoadingStack();
        if (std::find(stack.begin(), stack.end(), contentPath) != stack.end() ||
            stack.size() >= ContentLimits::kMaxNestedFiles) {
            errs.push_back(contentPath + ": the data asset refers to itself or is nested too deep");
        } else {
            stack.push_back(contentPath);
            DataLoadResult r = ContentLoader::LoadDataFile(contentPath, &type);
            stack.pop_back();
            if (r.Ok()) {
                // Stores r.type, the type named in the file, rather than the requested type, which
                // may be a base of it.
                cache.data[contentPath] = {r.type, r.asset};
                return r.asset;
            }
            errs = std::move(r.errors);
        }
    }
    if (errors)
        errors->insert(errors->end(), errs.begin(), errs.end());
    else
        for (const auto& e : errs) Log::Error(e);
    return nullptr;
}

// Callers keep what they already hold; the next request loads a new instance, so old and new
// holders no longer share one.
void ContentLibrary::Clear() {
    GetCache().templates.clear();
    GetCache().data.clear();
}

} // namespace nudge
