// The scene preparer reads its file a piece per frame and says once, in the frame the last piece
// is done, that the file is read; what it read is the file as loaded at once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/content_assets.h"
#include "engine/content/content_load_job.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/scene_preparer.h"

namespace nudge {
namespace {

TEST(ScenePreparerTest, ReadsAPiecePerFrameAndSaysOnceWhenDone) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/tests/engine/content/data");
    {
        Engine engine;
        auto job = std::make_shared<ContentLoadJob>("templates/plain.json");
        int told = 0;
        uint64_t toldAt = 0;
        auto* preparer = engine.CreateObject("Reader")->AddComponent<ScenePreparer>();
        preparer->Prepare(job, [&] {
            ++told;
            toldAt = Time::FrameCount();
        });
        const uint64_t first = Time::FrameCount() + 1;
        while (!preparer->Ready() && Time::FrameCount() < first + 20) {
            engine.Frame(1.0 / 60.0);
            if (!preparer->Ready()) {
                EXPECT_EQ(told, 0);
            }
        }
        ASSERT_TRUE(preparer->Ready());
        EXPECT_EQ(told, 1);
        EXPECT_EQ(toldAt, Time::FrameCount());
        // Read, parse, build, check: one piece in each of the first frames.
        EXPECT_GE(Time::FrameCount() - first + 1, 3u);
        engine.RunFrames(3, 1.0 / 60.0);
        EXPECT_EQ(told, 1);

        LoadResult r = job->Finish();
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.content->Objects().size(), 2u);
        EXPECT_EQ(r.content->Objects()[0].name, "Plain");
    }
    ContentAssets::SetRoot("");
}

} // namespace
} // namespace nudge
