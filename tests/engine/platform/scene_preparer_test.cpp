// The scene preparer reads its file a piece per frame, says once, in the frame the last piece is
// done, that the file is read, and that it is ready the frames asked for later.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/content/content_assets.h"
#include "engine/content/content_load_job.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/scene_preparer.h"

namespace nudge {
namespace {

// When a preparer said the file was read and that it is ready (frames counted from its first).
struct Told {
    int reads = 0, readies = 0;
    uint64_t readAt = 0, readyAt = 0;
};

TEST(ScenePreparerTest, ReadsAPiecePerFrameThenSaysSoOnceAndIsReadyFramesLater) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/tests/engine/content/data");
    for (int framesAfter : {0, 3}) {
        SCOPED_TRACE(framesAfter);
        Engine engine;
        auto job = std::make_shared<ContentLoadJob>("templates/plain.json");
        Told told;
        auto* preparer = engine.CreateObject("Reader")->AddComponent<ScenePreparer>();
        const uint64_t first = Time::FrameCount() + 1;
        preparer->Prepare(
            job,
            [&] {
                ++told.reads;
                told.readAt = Time::FrameCount() - first + 1;
                // The file is read: its template is there before the scene is built.
                ASSERT_NE(job->Content(), nullptr);
                EXPECT_EQ(job->Content()->Objects()[0].name, "Plain");
            },
            framesAfter,
            [&] {
                ++told.readies;
                told.readyAt = Time::FrameCount() - first + 1;
            });
        engine.RunFrames(12, 1.0 / 60.0);
        EXPECT_TRUE(preparer->Ready());
        EXPECT_EQ(told.reads, 1);
        EXPECT_EQ(told.readies, 1);
        // Read, parse, build, check: one piece in each of the first frames.
        EXPECT_GE(told.readAt, 3u);
        EXPECT_EQ(told.readyAt, told.readAt + uint64_t(framesAfter));

        LoadResult r = job->Finish();
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.content->Objects().size(), 2u);
    }
    ContentAssets::SetRoot("");
}

} // namespace
} // namespace nudge
