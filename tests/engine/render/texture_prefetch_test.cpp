/*
 * Checks that pictures made ahead of time match those made at first use, that failures ahead stay
 * quiet, and that running frames works the queue off. Names enter a texture cache's queue through
 * Prefetch, and PrefetchSome turns them into textures within a time budget until it returns 0. The
 * tests follow this through the queue length, the cache size and the captured log. The content
 * root is set before any picture is asked for, as the art names are paths below it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/font_cache.h"
#include "tests/engine/render/render_fixture.h"

namespace nudge::test {
namespace {

bool SamePixels(const Texture& a, const Texture& b) {
    const SDL_Surface* p = a.Pixels();
    const SDL_Surface* q = b.Pixels();
    // Sizes must agree before rows are compared, or the loop could read past the smaller surface.
    if (!p || !q || p->w != q->w || p->h != q->h) return false;
    // Rows are compared one at a time because pitch may be longer than the 4 bytes per pixel in
    // use, and the padding may differ.
    for (int y = 0; y < p->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(p->pixels) + y * p->pitch,
                        static_cast<const Uint8*>(q->pixels) + y * q->pitch, size_t(p->w) * 4) != 0)
            return false;
    return true;
}

TEST(TexturePrefetch, PicturesLoadedAheadAreTheOnesMadeAtFirstUse) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    std::vector<std::string> names = {"art/cloud.svg", "art/panel.svg"};
    // Emoji need a font on the machine; without one the test goes on with the two drawings alone.
    if (!FontCache::EmojiFontPath().empty()) names.insert(names.end(), {"emoji:⭐", "emoji:🎉"});
    auto ahead = RenderDevice::CreateOffscreen(64, 64);
    auto atOnce = RenderDevice::CreateOffscreen(64, 64);
    ASSERT_TRUE(ahead && atOnce);
    TextureCache& cache = ahead->Textures();
    // Shapes are not pictures; names given twice are queued once.
    std::vector<std::string> asked = names;
    asked.insert(asked.end(), {"shape:circle", names[0], ""});
    cache.Prefetch(asked);
    EXPECT_EQ(cache.PrefetchQueued(), names.size());
    // However small the budget, every call makes one picture.
    EXPECT_EQ(cache.PrefetchSome(0.0), 1);
    while (cache.PrefetchSome(1000.0) > 0) {}
    EXPECT_EQ(cache.PrefetchQueued(), 0u);
    // Counted before Sprite is called, so these textures can have come only from the prefetch.
    EXPECT_EQ(cache.Size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TexturePtr early = cache.Sprite(name);
        TexturePtr late = atOnce->Textures().Sprite(name);
        ASSERT_TRUE(early && late);
        EXPECT_TRUE(SamePixels(*early, *late));
    }
    // Names already loaded are not queued again.
    cache.Prefetch(names);
    EXPECT_EQ(cache.PrefetchQueued(), 0u);
}

TEST(TexturePrefetch, APictureThatFailsAheadIsReportedOnlyByItsFirstUse) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    auto device = RenderDevice::CreateOffscreen(64, 64);
    ASSERT_TRUE(device);
    TextureCache& cache = device->Textures();
    LogCapture log;
    cache.Prefetch({"art/missing.png", "../outside.png"});
    while (cache.PrefetchSome(1000.0) > 0) {}
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Asked ahead again, a failed name is passed over.
    cache.Prefetch({"art/missing.png"});
    EXPECT_EQ(cache.PrefetchQueued(), 0u);
    EXPECT_FALSE(cache.Sprite("art/missing.png"));
    EXPECT_FALSE(cache.Sprite("art/missing.png"));
    // Two uses give one error, and the other bad name, which is not asked for through Sprite, adds
    // none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("art/missing.png"));
}

TEST(TexturePrefetch, TheRenderSystemMakesQueuedPicturesAfterDrawingAFrame) {
    ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
    // A small screen with nothing on it: the frames draw quickly, so they have time to spare.
    auto device = RenderDevice::CreateOffscreen(32, 32);
    ASSERT_TRUE(device);
    Engine engine;
    engine.AddSystem(std::make_unique<RenderSystem>(engine, *device));
    device->Textures().Prefetch({"art/cloud.svg", "art/panel.svg", "art/waves.svg"});
    int frames = 0;
    // The limit of 10 frames lets the checks below fail, instead of the test hanging, if the queue
    // does not shrink.
    while (device->Textures().PrefetchQueued() > 0 && frames < 10) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(device->Textures().PrefetchQueued(), 0u);
    EXPECT_GE(frames, 1);
    EXPECT_EQ(device->Textures().Size(), 3u);
}

} // namespace
} // namespace nudge::test
