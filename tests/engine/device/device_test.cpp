#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/device/device.h"
#include "engine/log/log.h"

using namespace nudge;

namespace {

TEST(DeviceUrlTest, OnlyWebAndStoreLinksPass) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a?b=c#d", true},
        {"https://example.com?x=1", true},
        {"market://details?id=com.vandrel.nudge", true},
        {"itms-apps://itunes.apple.com/app/id123456", true},
        {"ITMS-APPS://x", true},
        {"", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@evil", false},
        {"http:/example.com", false},
        {"market://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"intent://scan/#Intent;end", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/") + char(0x7f), false},
        {"https://example.com/" + std::string(2100, 'a'), false},
        {"https://user@example.com/", false},
        {"https://user:secret@example.com/", false},
        {"https://example.com@evil.test/", false},
        {"https://example.com/a@b", true},
        {"https://example.com\\@evil.test/", false},
        {"https:\\\\evil.test", false},
        {"https://ex\xc3\xa4mple.com/", false},
        {"https://example.com/\x01", false},
        {"market://details?id=com.vandrel.nudge\xff", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::IsAllowedUrl(c.url), c.allowed) << '"' << c.url << '"';
}

TEST(DeviceUrlTest, OpenUrlRefusesWithAWarningAndPassesAllowedLinksToTheOpener) {
    std::vector<std::string> launched;
    Device::SetUrlOpener([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    Device::ClearOpenedUrls();
    LogCapture log;
    EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("refusing to open \"file:///etc/passwd\""));
    EXPECT_TRUE(Device::OpenUrl("market://details?id=com.vandrel.nudge"));
    EXPECT_EQ(launched, std::vector<std::string>{"market://details?id=com.vandrel.nudge"});
    EXPECT_EQ(Device::OpenedUrls(), launched);

    Device::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Device::OpenUrl("https://example.com"));
    Device::SetUrlOpener(nullptr);
    // Headless (SDL_VIDEODRIVER=dummy in tests): recorded, nothing launched.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(Device::OpenUrl("https://example.com/privacy"));
    EXPECT_EQ(Device::OpenedUrls().back(), "https://example.com/privacy");
}

TEST(DeviceFactsTest, PackageIdScreenAndBuild) {
    unsetenv("NUDGE_PACKAGE_ID");
    EXPECT_EQ(Device::PackageId(), "com.vandrel.nudge");
    Device::SetPackageId("com.example.other");
    EXPECT_EQ(Device::PackageId(), "com.example.other");
    setenv("NUDGE_PACKAGE_ID", "com.example.env", 1);
    EXPECT_EQ(Device::PackageId(), "com.example.env");
    unsetenv("NUDGE_PACKAGE_ID");
    Device::SetPackageId("");
    EXPECT_EQ(Device::PackageId(), "com.vandrel.nudge");

    EXPECT_EQ(Device::GetScreenSize().width, 540);
    Device::SetScreenSize({1080, 1920});
    EXPECT_EQ(Device::GetScreenSize().height, 1920);
    Device::SetScreenSize({0, 5}); // ignored
    EXPECT_EQ(Device::GetScreenSize().width, 1080);

#ifdef NDEBUG
    EXPECT_FALSE(Device::IsDebugBuild());
#else
    EXPECT_TRUE(Device::IsDebugBuild());
#endif
    EXPECT_GT(Device::TotalMemoryMb(), 0.0);
    EXPECT_LE(Device::AvailableMemoryMb(), Device::TotalMemoryMb());
}

} // namespace
