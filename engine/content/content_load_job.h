#pragma once
// Loading one template or scene file a piece at a time, so that a large file (the game scene) can
// be read while something else is on screen without one long frame: the text is read, then
// parsed, then its objects are built, then their values are checked, one piece per Step().
// The result is the one ContentLoader::LoadFile gives for the file (LoadFile is this job run
// to its end).
//
//     ContentLoadJob job("scenes/game.json");
//     while (job.Step()) { /* a frame later */ }
//     LoadResult r = job.Finish();

#include <memory>
#include <string>

#include "engine/content/content_loader.h"

namespace nudge {

class ContentLoadJob {
public:
    /// A job that reads the file at a content-relative path first.
    explicit ContentLoadJob(std::string contentPath);
    /// A job over text already read; fileName names it in errors (ContentLoader::LoadText).
    ContentLoadJob(std::string text, std::string fileName);
    ~ContentLoadJob();
    ContentLoadJob(const ContentLoadJob&) = delete;
    ContentLoadJob& operator=(const ContentLoadJob&) = delete;

    /// Does the next piece; true while pieces remain.
    bool Step();
    /// Every piece is done (Finish gives the result without more work).
    bool Done() const;
    /// The loaded template once every piece is done and it loaded (nullptr before, or on errors);
    /// Finish still gives it.
    const ContentTemplate* Content() const { return m_result.content.get(); }
    /// The content-relative path or file name of the job.
    const std::string& Path() const { return m_path; }
    /// Does what is left and gives the result; the job is spent afterwards.
    LoadResult Finish();

private:
    enum class Stage { Read, Parse, Build, Check, Done };
    struct Work;

    void Read();
    void Parse();
    void Build();
    void Check();

    std::string m_path;
    Stage m_stage;
    LoadResult m_result;
    std::unique_ptr<Work> m_work;
};

} // namespace nudge
