// What is asked for ahead of a level and of the game scene's screens: the pictures their files
// name, the pictures of the templates they name on their own, never the levels listed for later.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_assets.h"
#include "engine/content/content_loader.h"
#include "game/core/game_types.h"
#include "game/levels/level_preparer.h"

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct LevelPreparerTest : ::testing::Test {
    void SetUp() override {
        nudge::ContentAssets::SetRoot(std::string(NUDGE_SOURCE_DIR) + "/content");
        game::RegisterAllContentTypes();
    }
    // Cached templates hold components: they go before the process's object registry does.
    void TearDown() override { nudge::ContentLibrary::Clear(); }
};

TEST_F(LevelPreparerTest, ALevelsPicturesAreItsSpritesAndImagesWithoutShapesOrRepeats) {
    std::vector<std::string> errors;
    auto level = nudge::ContentLibrary::Template("levels/level_07_daisy.json", &errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    std::vector<std::string> names = game::LevelPreparer::PictureNames(*level);
    EXPECT_TRUE(Has(names, "emoji:🌿"));
    EXPECT_TRUE(Has(names, "emoji:😊"));
    for (const std::string& n : names) EXPECT_NE(n.rfind("shape:", 0), 0u) << n;
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST_F(LevelPreparerTest, ALevelsSoundsComeInTheOrderTheyPlayWithTheSoundsOfItsTasks) {
    std::vector<std::string> errors;
    auto level = nudge::ContentLibrary::Template("levels/level_05_drawer.json", &errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front());
    using game::SoundType;
    std::vector<SoundType> sounds = game::LevelPreparer::SoundNames(*level);
    ASSERT_GE(sounds.size(), 4u);
    EXPECT_EQ(sounds[0], SoundType::Level_05_PreStart);
    EXPECT_EQ(sounds[1], SoundType::Level_05_Start);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundType::TaskComplete), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundType::Level_05_End), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), SoundType::Empty), sounds.end());
    EXPECT_EQ(std::set<SoundType>(sounds.begin(), sounds.end()).size(), sounds.size());
}

TEST_F(LevelPreparerTest, TheGameScenesPicturesIncludeItsEffectsButNotTheLevelsItLists) {
    nudge::LoadResult scene = nudge::ContentLoader::LoadFile("scenes/game.json");
    ASSERT_TRUE(scene.Ok()) << (scene.errors.empty() ? "" : scene.errors.front());
    std::vector<std::string> names = game::LevelPreparer::PictureNames(*scene.content);
    // The confetti of the completion is a template of its own, named by an effect.
    EXPECT_TRUE(Has(names, "emoji:🎈"));
    EXPECT_TRUE(Has(names, "art/star_filled.svg"));
    // The frog is only in its level, which the scene lists among the levels to play.
    EXPECT_FALSE(Has(names, "emoji:🐸"));
    // Asked for ahead: what playing on reaches (the in-game buttons, the complete screen, the
    // confetti), not the screens a player opens by choice (the settings' haptic switch).
    game::LevelPreparer::NoteScene(*scene.content);
    const std::vector<std::string>& ahead = game::LevelPreparer::ScenePictures();
    EXPECT_TRUE(Has(ahead, "emoji:⏸️"));
    EXPECT_TRUE(Has(ahead, "emoji:🎈"));
    EXPECT_TRUE(Has(names, "emoji:📳"));
    EXPECT_FALSE(Has(ahead, "emoji:📳"));
}

TEST_F(LevelPreparerTest, TheStartsPicturesComeInTheOrderTheGamesFirstFramesDrawThem) {
    nudge::LoadResult scene = nudge::ContentLoader::LoadFile("scenes/game.json");
    ASSERT_TRUE(scene.Ok()) << (scene.errors.empty() ? "" : scene.errors.front());
    nudge::LoadResult level = nudge::ContentLoader::LoadFile("levels/level_01_basket.json");
    ASSERT_TRUE(level.Ok()) << (level.errors.empty() ? "" : level.errors.front());
    const std::vector<std::string> names = game::LevelPreparer::StartPictures(*scene.content, level.content.get());
    auto at = [&](const std::string& name) {
        return std::distance(names.begin(), std::find(names.begin(), names.end(), name));
    };
    // The backdrop and the home screen's logo and buttons, then the level (its basket), then the
    // level's start and in-game views (the pause button).
    for (const char* first : {"art/cloud.svg", "emoji:🏀", "emoji:⚙️"}) {
        EXPECT_TRUE(Has(names, first)) << first;
        EXPECT_LT(at(first), at("emoji:🧺")) << first;
    }
    EXPECT_TRUE(Has(names, "emoji:🧺"));
    EXPECT_LT(at("emoji:🧺"), at("emoji:⏸️"));
    EXPECT_TRUE(Has(names, "emoji:⏸️"));
    EXPECT_TRUE(Has(names, "emoji:👆")); // the hand that shows the first move
    // Nothing the first frames do not draw: the complete screen's stars, the settings' switch.
    EXPECT_FALSE(Has(names, "art/star_filled.svg"));
    EXPECT_FALSE(Has(names, "emoji:📳"));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Without a level: the scene's part alone.
    const std::vector<std::string> sceneOnly = game::LevelPreparer::StartPictures(*scene.content, nullptr);
    EXPECT_FALSE(Has(sceneOnly, "emoji:🧺"));
    EXPECT_TRUE(Has(sceneOnly, "emoji:⏸️"));
}

} // namespace
