// The web probe: GETs the probe page when one is set and records whether it answered; without
// a page it records "not connected" and contacts nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "apps/nudge-tool/config_server.h"
#include "engine/core/engine.h"
#include "engine/net/web_request.h"
#include "monetization/config/service_settings.h"
#include "monetization/utils/internet_connectivity_checker.h"
#include "monetization/utils/utility.h"

using monetization::InternetConnectivityChecker;
using monetization::ServiceSettings;
using monetization::Utility;

namespace {

// Frames until the probes started so far have answered.
void Settle(nudge::Engine& engine) {
    for (int i = 0; i < 3; ++i) {
        nudge::WebRequest::WaitUntilIdle();
        engine.Frame(1.0 / 60.0);
    }
}

TEST(ConnectivityProbe, TheFlagFollowsTheLastFinishedProbe) {
    nudge::tool::ConfigServer server;
    ASSERT_GT(server.Start(0), 0);
    ServiceSettings::Reset();
    nudge::Engine engine;

    Utility::SetIsInternetConnected(true);
    engine.CreateObject("probe")->AddComponent<InternetConnectivityChecker>();
    Settle(engine);
    EXPECT_FALSE(Utility::IsInternetConnected()) << "no probe page: not connected";
    EXPECT_EQ(server.Requests(), 0);

    ServiceSettings::probeUrl = server.Url();
    engine.RunFrames(5 * 60, 1.0 / 60.0);
    Settle(engine);
    EXPECT_TRUE(Utility::IsInternetConnected());
    EXPECT_GE(server.Requests(), 1);

    server.SetStatus(503);
    engine.RunFrames(5 * 60, 1.0 / 60.0);
    Settle(engine);
    EXPECT_FALSE(Utility::IsInternetConnected()) << "a server error counts as no connection";
    ServiceSettings::Reset();
}

} // namespace
