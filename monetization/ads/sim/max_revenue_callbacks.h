#pragma once
// The mediation SDK's revenue-paid callbacks, one list per ad format. The simulated mediation
// SDK raises them on the main thread when an impression is paid; revenue reporting listens.

#include <functional>
#include <string>
#include <vector>

namespace monetization {

/// What the mediation SDK tells of one paid impression.
struct MaxAdInfo {
    double Revenue = 0.0; ///< US dollars
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat; ///< the SDK's own format text ("INTER", "REWARDED", "BANNER", "MREC")
};

/// Revenue-paid callback lists of the mediation SDK. Main thread only.
class MaxRevenueCallbacks {
public:
    using Handler = std::function<void(const std::string& adUnitId, const MaxAdInfo& info)>;
    enum class Format { Interstitial, Rewarded, Banner, MRec };

    /// Adds a handler for one format's paid impressions; returns an id for Remove.
    static int Add(Format format, Handler handler);
    static void Remove(int id);
    /// Raises the format's callbacks (the simulated SDK calls this; so do tests).
    static void RaisePaid(Format format, const std::string& adUnitId, const MaxAdInfo& info);
    /// Removes every handler (process teardown, tests).
    static void Clear();

private:
    struct Entry {
        int id;
        Format format;
        Handler handler;
    };
    static std::vector<Entry>& Entries();
};

} // namespace monetization
