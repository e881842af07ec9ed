#pragma once

#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "home/CommendGameVC.h"
#include "platform/ui/TabBarController.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/Sessions.h"
#include "tests/screenparts/router/RouterFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace RecommendTests {

// The recommend page as the root of the first tab's navigation, loaded from the sandbox's
// "index_page_recommend_v3" (the test changes the catalogue first to shape the reply).
class RecommendFixture : public RouterTests::RouterFixture {
protected:
    // Changes the sandbox's catalogue.
    void editCatalogue(const std::function<void(Sandbox::Database&)>& edit) { peer.server.withDatabase(edit); }

    // Builds the page (its view loads, it asks for its data) and lets every transfer end.
    void openPage()
    {
        page = CommendGameVC::make();
        home = page;
        navigation = BaseNavVC::make(page);
        tabs = UI::TabBarController::make();
        tabs->setViewControllers({ navigation });
        setRoot(tabs);
        settle();
    }

    // Back to the page alone: pushed screens popped, a presented one dismissed.
    void backToPage()
    {
        if (tabs->presentedViewController())
            tabs->dismissViewController(false);
        navigation->popToRootViewController(false);
        settle();
    }

    // A live sandbox session of a catalogue user becomes the client's current user.
    void logInAs(std::int64_t uid)
    {
        Sandbox::Sessions::Issued issued;
        const std::int64_t now = peer.server.clock().now();
        editCatalogue([&](Sandbox::Database& database) { issued = Sandbox::Sessions::open(database, uid, now); });
        TempData::setuserdata(UserModel::modelWithDict(
            Fnd::Json::object({ { "uid", static_cast<std::int32_t>(uid) }, { "token", issued.token } })));
    }

    std::size_t pageLoads() const
    {
        std::size_t loads = 0;
        for (const auto& request : peer.server.requests())
            loads += request.action() == "index_page_recommend_v3" ? 1 : 0;
        return loads;
    }

    std::shared_ptr<CommendGameVC> page;
};

}
