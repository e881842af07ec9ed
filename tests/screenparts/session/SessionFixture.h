#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace UI {
class TabBarController;
class ViewController;
class Window;
}
class UserModel;

namespace SessionTests {

// The accounts the sandbox answers in these tests: "account_register" makes one (uid, auth,
// token), "auto_login" checks uid and auth and issues a fresh token, "get_userinfo" answers
// the user's data for a known token and "no_login" otherwise. Shared with the server thread.
class AccountBook {
public:
    struct Account {
        int uid { 0 };
        std::string username;
        std::string auth;
        std::string token;
        // Returned by get_userinfo as "data" (with whatever the test put there).
        Fnd::Json info { Fnd::Json::object() };
        // When set, auto_login answers this user name instead of the stored one.
        std::string renamedTo;
    };

    void install(Sandbox::Server& server);
    Account account(const std::string& username) const;
    void update(const std::string& username, const std::function<void(Account&)>& change);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;
    int m_nextUid { 1000 };
    int m_issued { 0 };
};

// A client on the virtual clock against the sandbox on loopback, its key window holding a
// tab bar whose first tab is a navigation stack, and a record of the session broadcasts.
class SessionFixture : public testing::Test {
protected:
    // `fakeAccounts`: the AccountBook answers the account actions; else the sandbox's own accounts do.
    explicit SessionFixture(bool fakeAccounts = true);
    ~SessionFixture() override;

    // Points the (possibly restarted) environment at the sandbox and builds the window.
    void startClient();
    // A restart of the process: new environment on the same data folder, same sandbox.
    void restartClient();
    // What the home tab's load starts with: the session restore.
    void loadHome();
    // Turns the loop until no transfer is left, without moving the clock.
    void settle();

    // Registers through the facade and runs the after-login sequence with the typed name.
    std::shared_ptr<UserModel> registerAndLogIn(const std::string& username);

    std::vector<Sandbox::RecordedRequest> actionRequests(const std::string& action) const;
    int count(const std::string& action) const { return static_cast<int>(actionRequests(action).size()); }
    // Toast texts currently on the key window.
    std::vector<std::string> toasts() const;
    void clearToasts();
    // The stored user rows (opened), newest first.
    std::vector<std::map<std::string, std::string>> userRows() const;
    std::vector<std::string> accRows() const;
    // The name of the root of the presented navigation stack, "" when nothing is presented.
    std::string presentedRootName() const;

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    AccountBook accounts;

    std::shared_ptr<UI::Window> window;
    std::shared_ptr<UI::TabBarController> tabBar;
    std::shared_ptr<UI::ViewController> tabScreen;
    // "login", "loginOut", "UserInfoUpdateNotification", "UserVipInfoUpdateNotification" in order.
    std::vector<std::string> posted;

private:
    Fnd::NotificationCenter::Token m_observer;
};

}
