#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>

namespace Fnd {
class Environment;
}
class LaunchAdModel;
class LaunchAdView;

// The launch ad: made once per process (shareManager), asks the server for the splash ad
// ("splash_screen"), keeps it, and shows it in a LaunchAdView over the key window for 3 s;
// a tap routes the ad's page type and parameters. The view waits at most 2 s for the data.
class LaunchAdManager : public std::enable_shared_from_this<LaunchAdManager> {
public:
    static constexpr double waitDataDuration = 2;
    static constexpr double displayDuration = 3;

    explicit LaunchAdManager(Fnd::Environment&) { }

    // The singleton of this Environment; the first call runs the set-up.
    static std::shared_ptr<LaunchAdManager> shareManager();

    // The ad of this start (null until an ad arrived).
    std::shared_ptr<LaunchAdModel> launchAdModel;
    const std::shared_ptr<LaunchAdView>& adView() const { return m_adView; }

    // Delegate callbacks of the view.
    void launchAdTapped(const Fnd::Str& openUrl);
    void launchAdFinished();

private:
    void setUp();
    void handleReply(const Fnd::Json& reply);

    std::shared_ptr<LaunchAdView> m_adView;
};
