/*
 * Checks that GlobalPrefs is an uncached layer of integers over the preference store. A table
 * pairs each property's getter and setter with its stored key and fresh value, and the tests loop
 * over it to check defaults, immediate writes and separate keys. Tests that use the store first
 * put a ScopedPrefs in place, and the GlobalPrefs calls then work on that store. Further tests
 * cover levels limited on reading, an install date that falls back to today, and values read back
 * from a reopened file.
 */
#include "tools/global_prefs/global_prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include <ctime>
#include <string>

#include "engine/prefs/scoped_prefs.h"
#include "tests/support/temp_dir.h"

using namespace nudge;
using vandrel::tools::GlobalPrefs;

namespace {

// The key is written out here instead of taken from GlobalPrefs, so a getter or setter that uses
// another key fails. Name and key can differ: Sound is stored under "SoundState". The accessors
// are static, so plain function pointers can hold them.
struct Property {
    const char* name;
    const char* key;
    int freshValue;
    int (*get)();
    void (*set)(int);
};

// Every property with its key and its value on a fresh install, in declaration order.
const Property kProperties[] = {
    {"CurrencyAmount", "Currency", 0, &GlobalPrefs::CurrencyAmount, &GlobalPrefs::SetCurrencyAmount},
    {"CurrentLevel", "CurrentLevel", 0, &GlobalPrefs::CurrentLevel, &GlobalPrefs::SetCurrentLevel},
    {"CompletedLevels", "CompletedLevels", 0, &GlobalPrefs::CompletedLevels, &GlobalPrefs::SetCompletedLevels},
    {"Sound", "SoundState", 1, &GlobalPrefs::Sound, &GlobalPrefs::SetSound},
    {"Music", "MusicState", 1, &GlobalPrefs::Music, &GlobalPrefs::SetMusic},
    {"Haptics", "HapticsState", 1, &GlobalPrefs::Haptics, &GlobalPrefs::SetHaptics},
    {"AdPlacement", "AdPlacement", -1, &GlobalPrefs::AdPlacement, &GlobalPrefs::SetAdPlacement},
    {"Rated", "GameRated", 0, &GlobalPrefs::Rated, &GlobalPrefs::SetRated},
    {"RateLevel", "ShowRateUsLevel", 0, &GlobalPrefs::RateLevel, &GlobalPrefs::SetRateLevel},
};

// A changed key would make values saved under the old one read as defaults, so the spelling is
// part of the stored format.
TEST(GlobalPrefsTest, KeyConstantsSpellTheStoredKeys) {
    // Holding both sides as std::string makes EXPECT_EQ compare the text; two character pointers
    // would be compared by address.
    const std::pair<std::string, std::string> keys[] = {
        {GlobalPrefs::Currency, "Currency"},
        {GlobalPrefs::Level, "CurrentLevel"},
        {GlobalPrefs::Completed, "CompletedLevels"},
        {GlobalPrefs::Placement, "AdPlacement"},
        {GlobalPrefs::GameRated, "GameRated"},
        {GlobalPrefs::ShowRateUsLevel, "ShowRateUsLevel"},
        {GlobalPrefs::breakForceValue, "BreakForceValue"},
        {GlobalPrefs::SoundState, "SoundState"},
        {GlobalPrefs::MusicState, "MusicState"},
        {GlobalPrefs::HapticsState, "HapticsState"},
        {GlobalPrefs::installYear, "InstallYear"},
        {GlobalPrefs::installDay, "InstallDay"},
    };
    for (const auto& [constant, expected] : keys) EXPECT_EQ(constant, expected);
}

TEST(GlobalPrefsTest, FreshInstallReadsEveryDefaultAndWritesNothing) {
    ScopedPrefs prefs;
    for (const auto& p : kProperties) EXPECT_EQ(p.get(), p.freshValue) << p.name;
    // This second loop runs after all the reads, so it also catches a getter that stores something
    // under another property's key.
    for (const auto& p : kProperties) EXPECT_FALSE(Prefs::HasKey(p.key)) << p.name << ": a read stores nothing";
}

TEST(GlobalPrefsTest, EachPropertyReadsAndWritesItsOwnKeyEveryTime) {
    ScopedPrefs prefs;
    // The nine properties get 101 to 109, all different and none equal to a fresh value.
    int value = 100;
    for (const auto& p : kProperties) {
        p.set(++value);
        // The fallback -12345 is never written here, so a missing key cannot pass for a stored
        // value.
        EXPECT_EQ(Prefs::GetInt(p.key, -12345), value) << p.name << " writes its key at once";
        // Nothing is cached: a change made straight in the store shows on the next read.
        Prefs::SetInt(p.key, value + 1000);
        EXPECT_EQ(p.get(), value + 1000) << p.name;
        Prefs::DeleteKey(p.key);
        EXPECT_EQ(p.get(), p.freshValue) << p.name;
        // Puts the value back after the deletion, because the loop at the end expects every
        // property to hold its own number.
        p.set(value);
    }
    // No property shares a key with another.
    value = 100;
    // If two properties shared a key, the earlier one would now return the number written for the
    // later one.
    for (const auto& p : kProperties) EXPECT_EQ(p.get(), ++value) << p.name;
    EXPECT_FALSE(Prefs::HasKey(GlobalPrefs::breakForceValue));
}

TEST(GlobalPrefsTest, StoredLevelsOutOfRangeReadAsTheNearestLevelThatCanBeCountedOn) {
    ScopedPrefs prefs;
    // INT_MAX - 1 also reads as kMaxLevel, so the limit lies below INT_MAX and adding 1 to a level
    // that was read cannot overflow.
    const std::pair<int, int> cases[] = {
        {INT_MAX, GlobalPrefs::kMaxLevel}, {INT_MAX - 1, GlobalPrefs::kMaxLevel}, {-1, 0}, {INT_MIN, 0}, {7, 7}};
    for (const char* key : {GlobalPrefs::Level, GlobalPrefs::Completed, GlobalPrefs::ShowRateUsLevel})
        for (const auto& [stored, read] : cases) {
            // Writing straight to the store goes past the setters, so the limit is shown to apply
            // on reading.
            Prefs::SetInt(key, stored);
            // Comparing pointers is enough here, since key was copied from one of these same
            // constants.
            int got = key == GlobalPrefs::Level       ? GlobalPrefs::CurrentLevel()
                      : key == GlobalPrefs::Completed ? GlobalPrefs::CompletedLevels()
                                                      : GlobalPrefs::RateLevel();
            EXPECT_EQ(got, read) << key << " stored as " << stored;
        }
}

TEST(GlobalPrefsTest, InstallDateReadsTodayUntilOneIsStored) {
    ScopedPrefs prefs;
    auto today = [] {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        // tm_year counts from 1900 and tm_yday from 0, so 1 January is day 1 and the last day of a
        // leap year is 366.
        return std::make_pair(tm.tm_year + 1900, tm.tm_yday + 1);
    };
    auto before = today();
    int year = GlobalPrefs::InstallYear();
    int day = GlobalPrefs::InstallDay();
    auto after = today();
    // Either side of a midnight is fine.
    EXPECT_TRUE((year == before.first && day == before.second) || (year == after.first && day == after.second))
        << year << "/" << day;
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 366);
    EXPECT_FALSE(Prefs::HasKey("InstallYear"));
    EXPECT_FALSE(Prefs::HasKey("InstallDay"));

    Prefs::SetInt("InstallYear", 2019);
    // 2019 had 365 days, so this shows that a stored day comes back as it is, without being
    // checked against the year.
    Prefs::SetInt("InstallDay", 366);
    EXPECT_EQ(GlobalPrefs::InstallYear(), 2019);
    EXPECT_EQ(GlobalPrefs::InstallDay(), 366);
}

TEST(GlobalPrefsTest, SwitchedOffSoundIsStillOffAfterARestart) {
    // Declared before both stores, so the folder is removed only after they have gone out of
    // scope.
    test::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string file = dir.File("prefs.db");
    {
        // The block ends this run's scope before the same file is opened again, as a restart
        // would.
        ScopedPrefs run(PrefStore::Open(file));
        EXPECT_EQ(GlobalPrefs::Sound(), 1);
        GlobalPrefs::SetSound(0);
        GlobalPrefs::SetCompletedLevels(4);
        GlobalPrefs::SetCurrentLevel(3);
    }
    {
        ScopedPrefs nextRun(PrefStore::Open(file));
        EXPECT_EQ(GlobalPrefs::Sound(), 0);
        EXPECT_EQ(GlobalPrefs::CompletedLevels(), 4);
        EXPECT_EQ(GlobalPrefs::CurrentLevel(), 3);
        // Music was not set in the first run, so it still reads its default from the reopened
        // file.
        EXPECT_EQ(GlobalPrefs::Music(), 1);
    }
}

} // namespace
