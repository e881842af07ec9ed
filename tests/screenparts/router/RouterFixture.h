#pragma once

#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TabBarController.h"
#include "tests/support/ScreensFixture.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/SandboxPeer.h"

#include <memory>

namespace RouterTests {

// A tab bar root with one BaseNavVC tab holding a plain home screen, and helpers to read
// what the router opened: pushed onto that tab, or presented over the tab bar.
class RouterFixture : public ScreensTests::ScreensFixture {
protected:
    RouterFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());
        // The opened screens only need a user record, whatever session the test made up.
        peer.server.handlers().add("get_userinfo", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("{}"); });
        // and the game detail page a game record, the guide pages an empty list and article, the
        // membership centre its data, a trial's page its task, the share page its share texts, the
        // transfer page its games, the suggestion form its categories.
        for (const char* action : { "gameinfo", "strategy_newslist", "strategy_info", "user_vip_center_v2", "trial_info", "invite_data",
                 "transfer_gamelist", "kefu_feedback_cate" })
            peer.server.handlers().add(action, [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("{}"); });
    }

    // Requests made by the opened screens go to the sandbox.
    TestSupport::SandboxPeer peer;

    void makeRoot()
    {
        if (tabs && tabs->presentedViewController()) {
            tabs->dismissViewController(false);
            settle();
        }
        home = BaseVC::make();
        navigation = BaseNavVC::make(home);
        tabs = UI::TabBarController::make();
        tabs->setViewControllers({ navigation });
        setRoot(tabs);
    }

    static void logIn(const char* realName = "张三")
    {
        TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 7 }, { "real_name", realName } })));
    }
    static void logOut() { TempData::setuserdata(nullptr); }

    // The screen pushed above home, or null.
    std::shared_ptr<UI::ViewController> pushed() const
    {
        auto& stack = navigation->viewControllers();
        return stack.size() > 1 ? stack.back() : nullptr;
    }
    // The root of the BaseNavVC presented over the tab bar, or null.
    std::shared_ptr<UI::ViewController> presentedRoot() const
    {
        auto presented = std::dynamic_pointer_cast<BaseNavVC>(tabs->presentedViewController());
        if (!presented || presented->viewControllers().empty())
            return nullptr;
        return presented->viewControllers().front();
    }

    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
};

}
