/*
 * Loads one template or scene as a small state machine: Step() runs the piece for the current
 * stage, and that piece picks the next stage. Text becomes Json, the builder turns the Json into a
 * ContentTemplate, and the template reaches the result only if the shared error list is still
 * empty at the end. A failed read, a failed parse or a wrong kind goes straight to Done, while
 * later errors are collected so that one load can report many.
 */
#include "engine/content/content_load_job.h"

#include <utility>

#include "engine/content/internal/content_template_access.h"
#include "engine/content/internal/content_text.h"
#include "engine/content/internal/file_context.h"
#include "engine/content/internal/template_builder.h"

namespace nudge {

using A = ContentTemplateAccess;

/// What a job holds between pieces; the builder and context refer to the template and the
/// result's error list, so all of it stays in one place.
struct ContentLoadJob::Work {
    // The builder is given *t and ctx, so both must stay declared before it: members are
    // constructed in declaration order, whatever this list says.
    Work(const std::string& file, std::vector<std::string>& errors)
        : t(NewTemplate(file)), ctx(file, errors), builder(*t, ctx) {}
    static std::shared_ptr<ContentTemplate> NewTemplate(const std::string& file) {
        auto t = std::make_shared<ContentTemplate>();
        A::Path(*t) = file;
        return t;
    }
    std::string text;
    Json json;
    std::shared_ptr<ContentTemplate> t;
    detail::FileContext ctx;
    detail::TemplateBuilder builder;
};

// Work gets m_path because contentPath has been moved from by then. m_result must stay declared
// before m_work, so that its error list exists when Work is built on it.
ContentLoadJob::ContentLoadJob(std::string contentPath)
    : m_path(std::move(contentPath)), m_stage(Stage::Read), m_work(std::make_unique<Work>(m_path, m_result.errors)) {}

ContentLoadJob::ContentLoadJob(std::string text, std::string fileName)
    : m_path(std::move(fileName)), m_stage(Stage::Parse), m_work(std::make_unique<Work>(m_path, m_result.errors)) {
    m_work->text = std::move(text);
}

// Defined here because the unique_ptr can only delete Work where the struct is complete.
ContentLoadJob::~ContentLoadJob() = default;

bool ContentLoadJob::Done() const { return m_stage == Stage::Done; }

bool ContentLoadJob::Step() {
    switch (m_stage) {
        case Stage::Read: Read(); break;
        case Stage::Parse: Parse(); break;
        case Stage::Build: Build(); break;
        case Stage::Check: Check(); break;
        case Stage::Done: break;
    }
    return m_stage != Stage::Done;
}

// Moves the result out, so Content() gives nullptr afterwards and a second call yields no content.
LoadResult ContentLoadJob::Finish() {
    while (Step()) {}
    return std::move(m_result);
}

void ContentLoadJob::Read() {
    m_stage = detail::ReadContentText(m_path, m_work->text, m_result.errors) ? Stage::Parse : Stage::Done;
}

void ContentLoadJob::Parse() {
    Work& w = *m_work;
    // Set first so that each early return below ends the job; only the last line moves on to
    // Build.
    m_stage = Stage::Done;
    bool parsed = detail::ParseContentJson(w.text, m_path, w.json, m_result.errors);
    // The swap frees the buffer, which clear() need not do, so a large file's text is not held
    // through the build.
    std::string().swap(w.text);
    if (!parsed) return;
    const Json& j = w.json;
    if (!j.is_object()) {
        w.ctx.Error(
            "expected an object {\"kind\": \"template\", \"root\": {...}} or {\"kind\": \"scene\", \"objects\": "
            "[...]}, got " +
            detail::JsonTypeName(j));
        return;
    }
    auto kind = j.find("kind");
    // A missing or non-string kind becomes "" and is refused just below.
    std::string k = kind != j.end() && kind->is_string() ? kind->get<std::string>() : std::string();
    if (k != "template" && k != "scene") {
        w.ctx.ErrorAt("kind", k == "data"
                                  ? std::string("expected a template or a scene, got a data asset")
                                  : "expected \"kind\": \"template\" or \"scene\", got " +
                                        (kind == j.end() ? std::string("nothing") : detail::JsonTypeName(*kind)));
        return;
    }
    if (k == "template")
        detail::CheckTopKeys(j, {"kind", "version", "root", "comment"}, w.ctx);
    else
        detail::CheckTopKeys(j, {"kind", "version", "objects", "comment"}, w.ctx);
    // A missing version is accepted, and 1.0 is refused since it is not an integer. The error does
    // not stop the job: the objects are still built to find more errors, and Check() then
    // withholds the content.
    if (auto v = j.find("version"); v != j.end() && !(v->is_number_integer() && v->get<int64_t>() == 1))
        w.ctx.ErrorAt("version", "expected version 1, got " + detail::JsonTypeName(*v));
    A::Kind(*w.t) = k == "template" ? ContentTemplate::Kind::Template : ContentTemplate::Kind::Scene;
    m_stage = Stage::Build;
}

void ContentLoadJob::Build() {
    Work& w = *m_work;
    const Json& j = w.json;
    if (A::Kind(*w.t) == ContentTemplate::Kind::Template) {
        auto root = j.find("root");
        if (root == j.end()) {
            w.ctx.Error("a template needs \"root\": its root object");
        } else {
            PathStep at(w.ctx, "root");
            w.builder.ParseObject(*root, -1);
        }
    } else {
        auto objs = j.find("objects");
        if (objs == j.end() || !objs->is_array()) {
            w.ctx.Error("a scene needs \"objects\": a list of root objects");
        } else {
            PathStep at(w.ctx, "objects");
            for (size_t i = 0; i < objs->size(); ++i) {
                PathStep item(w.ctx, i);
                // The parent index -1 makes each entry a root.
                w.builder.ParseObject((*objs)[i], -1);
            }
        }
    }
    // The parsed text is not needed past here.
    Json().swap(w.json);
    m_stage = Stage::Check;
}

void ContentLoadJob::Check() {
    Work& w = *m_work;
    // Both checks run even after build errors, so their findings join the same list.
    w.builder.CheckZeroScales();
    w.builder.CheckValues();
    if (m_result.errors.empty()) m_result.content = std::move(w.t);
    m_stage = Stage::Done;
}

} // namespace nudge
