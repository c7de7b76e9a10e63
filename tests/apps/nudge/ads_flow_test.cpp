// Ads end to end: the game executable runs headless over the simulated ad SDKs with a chosen
// simulation profile (and a stand-in memory file), and its event log shows what the player got:
// the hint after a rewarded ad watched to the end, none after one closed early, no ad at all at
// the memory threshold, the game going on a minute after an interstitial that never closes, and
// the consent form before the direct network starts.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/apps/nudge/game_run.h"
#include "tests/support/temp_dir.h"

namespace nudge_test {
namespace {

using nlohmann::json;

std::string Script(json actions) { return json{{"actions", std::move(actions)}}.dump(); }
int Frames(double seconds) { return int(seconds * 60.0 + 0.5); }

// Index of the first ad-layer record with this text, -1 when none.
int FindAd(const GameRun& run, const std::string& call, int from = 0) {
    for (int i = from; i < int(run.records.size()); ++i)
        if (run.At(i).value("event", "") == "Service" && run.At(i)["args"].value("ads", "") == call) return i;
    return -1;
}
int CountDesign(const GameRun& run, const std::string& name) {
    int n = 0;
    for (const auto& r : run.records)
        if (r.value("kind", "") == "analytics" && r["args"]["type"] == "design" && r["args"]["name"] == name) ++n;
    return n;
}
int FindLog(const GameRun& run, const std::string& text) {
    for (int i = 0; i < int(run.records.size()); ++i)
        if (run.At(i).value("event", "") == "Log" && run.At(i)["args"].value("text", "") == text) return i;
    return -1;
}

// A file in a fresh folder of the test's own.
std::string WriteFile(const std::string& name, const std::string& text) {
    static nudge::test::TempDir runDir; // this process's, removed at its end
    const std::string dir = runDir.File(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}
std::string MemInfo(int availableMb) {
    return WriteFile("meminfo.txt",
                     "MemTotal: 8000000 kB\nMemAvailable: " + std::to_string(availableMb * 1024) + " kB\n");
}

// Level 2 from the home screen (level 1 teaches the drag with its hint already showing), then the hint.
json HintAt(double t) {
    return json::array({ClickAt(0.4, "PlayButton"), ClickAt(1.4, "Start Target"), ClickAt(t, "HintButton")});
}

TEST(AdsFlow, ARewardedAdWatchedToTheEndShowsTheHint) {
    GameRun run =
        RunGame({{"--fresh", "--level", "1", "--ad-profile", "reliable"}, Script(HintAt(4.5)), "", Frames(12.0)});
    const int asked = FindAd(run, "ShowRewardedAd(rv_level_hint)");
    ASSERT_GE(asked, 0);
    const int tut = run.Find("OnShowTut", asked);
    ASSERT_GE(tut, 0) << "no hint after the ad";
    // The countdown runs 5 s; the mediation network hands the reward over 0.25 s later.
    EXPECT_NEAR(run.RealTime(tut) - run.RealTime(asked), 5.3, 0.1);
    EXPECT_EQ(CountDesign(run, "ads_rewarded_shown:rv_level_hint:MaxAdNetwork"), 1);
    EXPECT_GE(FindAd(run, "OnInterstitialClosed()", asked), 0) << "the close reopens the interstitial gate";
}

TEST(AdsFlow, ARewardedAdClosedEarlyGivesNoHint) {
    const std::string profile = WriteFile("player.json", R"({"kind": "adProfile", "viewerClosesAfter": null})");
    json actions = HintAt(4.5);
    // Nobody closes ads here: a debug build's mediation debugger page is closed by hand first.
    actions.insert(actions.begin() + 1, ClickAt(0.9, "TestAdClose"));
    actions.push_back(ClickAt(6.0, "TestAdSkip"));
    GameRun run = RunGame({{"--fresh", "--level", "1", "--ad-profile", profile}, Script(actions), "", Frames(12.0)});
    const int asked = FindAd(run, "ShowRewardedAd(rv_level_hint)");
    ASSERT_GE(asked, 0);
    const int closed = FindAd(run, "OnInterstitialClosed()", asked);
    ASSERT_GE(closed, 0) << "the skip press did not close the ad";
    EXPECT_NEAR(run.RealTime(closed), 6.0, 0.1);
    EXPECT_EQ(run.Find("OnShowTut"), -1);
    EXPECT_EQ(CountDesign(run, "ads_rewarded_shown:rv_level_hint:MaxAdNetwork"), 0);
}

TEST(AdsFlow, MemoryAtTheShowThresholdShowsNoAdAndAtTheStartThresholdOnlyTheDirectNetwork) {
    {
        GameRun run = RunGame({{"--fresh", "--level", "1", "--ad-profile", "reliable", "--meminfo", MemInfo(100)},
                               Script(HintAt(4.5)),
                               "",
                               Frames(11.0)});
        ASSERT_GE(FindAd(run, "ShowRewardedAd(rv_level_hint)"), 0);
        EXPECT_EQ(run.Find("OnShowTut"), -1);
        EXPECT_EQ(CountDesign(run, "ads_rewarded_tried:AdmobOnly"), 0) << "refused before it is tried";
    }
    {
        GameRun run = RunGame({{"--fresh", "--level", "1", "--ad-profile", "reliable", "--meminfo", MemInfo(400)},
                               Script(HintAt(6.0)),
                               "",
                               Frames(13.0)});
        EXPECT_EQ(CountDesign(run, "ads_rewarded_tried:AdmobOnly"), 1);
        EXPECT_EQ(CountDesign(run, "ads_rewarded_shown:rv_level_hint:AdmobOnly"), 1);
        EXPECT_GE(run.Find("OnShowTut"), 0);
        EXPECT_EQ(FindLog(run, "Max:>>>>Max Init Success<<<<"), -1) << "the mediation SDK stays off";
    }
}

TEST(AdsFlow, AnInterstitialThatNeverClosesLetsTheGameGoOnAMinuteLater) {
    // Level 1's solution, played after the 30 s the first interstitial waits for.
    json actions = json::array();
    for (const auto& e : std::filesystem::directory_iterator(SourcePath("content/levels"))) {
        if (e.path().string().find(".solution.json") == std::string::npos) continue;
        json doc = json::parse(std::ifstream(e.path()));
        if (doc.value("level", -1) != 0) continue;
        for (json a : doc["actions"]) {
            if (a.contains("t")) a["t"] = a["t"].get<double>() + 30.0;
            if (a.contains("frame")) a["frame"] = a["frame"].get<int>() + 1800;
            actions.push_back(a);
        }
    }
    ASSERT_FALSE(actions.empty());
    GameRun run = RunGame({{"--fresh", "--ad-profile", "never-closes"}, Script(actions), "", Frames(115.0)});
    const int complete = run.Find("OnLevelComplete");
    ASSERT_GE(complete, 0);
    const int shown = FindAd(run, "CallInterstitial(level_complete)", complete);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(CountDesign(run, "ads_interstitial_shown:level_complete:MaxAdNetwork"), 1);
    const int timeOut = FindAd(run, "InterstitialTimeOut()", shown);
    ASSERT_GE(timeOut, 0);
    EXPECT_NEAR(run.RealTime(timeOut) - run.RealTime(shown), 60.0, 0.1);
    const int next = run.Find("OnPreLoadGame", shown);
    ASSERT_GE(next, 0);
    EXPECT_GE(run.RealTime(next), run.RealTime(timeOut)) << "the next level waits for the guard";
    EXPECT_EQ(FindAd(run, "OnInterstitialClosed()", shown), -1) << "no close is ever reported";
}

TEST(AdsFlow, TheConsentFormComesBeforeTheDirectNetworkStartsWhenItRunsAlone) {
    GameRun run = RunGame({{"--fresh", "--level", "1", "--ad-profile", "consent", "--meminfo",
                            SourcePath("content/ads/low-memory.meminfo")},
                           Script(HintAt(6.0)),
                           "",
                           Frames(13.0)});
    const int asked = FindLog(run, "_[Admob]_: ShowConsentBeforeInit()");
    const int dismissed = FindLog(run, "_[Admob]_: OnFormDismissed() ");
    const int started = FindLog(run, "_[Admob]_: InitAdmob ");
    ASSERT_GE(asked, 0);
    ASSERT_GE(dismissed, 0) << "the viewer answers the form";
    EXPECT_LT(asked, dismissed);
    EXPECT_LT(dismissed, started);
    EXPECT_EQ(CountDesign(run, "ads_rewarded_shown:rv_level_hint:AdmobOnly"), 1);
}

TEST(AdsFlow, TheAdTestScreenIsThereOnlyWhenAskedForAndShowsAnAdPastEveryGate) {
    // Five seconds into the game no interstitial may show (the pacing waits 30 s from the start);
    // the test screen's button shows the direct network's one at once (the simulated viewer
    // closes it), and its close is reported as any ad's.
    const std::string script = Script(json::array({ClickAt(5.0, "AdTestMobInter")}));
    GameRun run = RunGame({{"--fresh", "--ad-test-panel"}, script, "", Frames(8.0)});
    const int closed = FindAd(run, "OnAdmobAdClosed");
    ASSERT_GE(closed, 0) << "the test interstitial was shown and closed";
    EXPECT_GT(run.RealTime(closed), 5.0);
    EXPECT_EQ(FindAd(run, "CallInterstitial(level_complete)"), -1) << "the game asked for no ad";

    // The player's game has no such screen.
    GameRun without = RunGame({{"--fresh"}, script, "", Frames(6.0)});
    EXPECT_NE(without.log.find("no active object named \"AdTestMobInter\""), std::string::npos) << without.log;
    EXPECT_EQ(FindAd(without, "OnAdmobAdClosed"), -1);
}

TEST(AdsFlow, ASkipWithNoVideoReadySaysSoAndKeepsTheLevel) {
    // A second into the first level no rewarded video has loaded yet: the skip button tells the
    // player instead of doing nothing.
    nudge::test::TempDir dir;
    const std::string shot = dir.File("skip_not_ready.png");
    GameRun run = RunGame({{"--fresh", "--ad-network", "max", "--screenshot", "100:" + shot},
                           Script(json::array({ClickAt(0.5, "Start Target"), ClickAt(1.0, "SkipButton")})),
                           "",
                           Frames(2.0)});
    const int asked = FindAd(run, "ShowRewardedAd(rv_level_skip)");
    ASSERT_GE(asked, 0);
    const int notice = FindLog(run, "notice: 视频还没准备好，请稍后再试");
    ASSERT_GE(notice, asked) << "no word to the player";
    EXPECT_EQ(run.Find("OnLevelSkip"), -1);
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    // The dark message pill in the lower middle, above the controls (and above the banner when one
    // shows): a run of dark rows at its left end.
    int dark = 0;
    for (int up = 180; up < 310; up += 2) {
        Uint8 r = 255, g = 255, b = 255;
        Uint32 v = 0;
        std::memcpy(&v,
                    static_cast<const Uint8*>(s->pixels) + (s->h - 1 - up) * s->pitch + 60 * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        SDL_GetRGB(v, s->format, &r, &g, &b);
        dark += int(r) + int(g) + int(b) < 240;
    }
    EXPECT_GE(dark, 20) << "the message is not on screen";
    SDL_FreeSurface(s);
    std::remove(shot.c_str());
}

} // namespace
} // namespace nudge_test
