/*
 * Runs a client against a sandbox server and gives tests the means to log in, restart and look at
 * the results. AccountBook answers the account actions from an in-memory map guarded by a mutex,
 * since handlers run on the server thread while tests change accounts from their own. The fixture
 * installs those handlers first, then builds the window and records the session broadcasts. A
 * restart replaces the client side but leaves the server, its request log and the accounts in
 * place, so counts add up across restarts.
 */
#include "tests/screenparts/session/SessionFixture.h"

#include "tests/screenparts/session/AccountTestSupport.h"
#include "tests/support/Toasts.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"

namespace SessionTests {

namespace {

Fnd::Json sessionAccountRecord(const AccountBook::Account& account, const std::string& name)
{
    return Fnd::Json::object({
        { "uid", account.uid },
        { "username", name },
        { "auth", account.auth },
        { "token", account.token },
    });
}

}

// The handlers capture this book by pointer, so it has to stay alive for as long as the server can
// still call them.
void AccountBook::install(Sandbox::Server& server)
{
    // The edition requests answer "ok" whatever the session (the tests set their own data).
    for (const char* action : { "ios_personal_pop", "ios_vip_pop", "uservip_check_vip_pay" })
        server.handlers().add(action, [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("{}"); });
    server.handlers().add("account_register", [this](Sandbox::HandlerContext& context) {
        std::lock_guard lock(m_mutex);
        std::string name = context.request.value("username");
        // A name that is already taken gets an error before a counter moves, so a refused
        // registration uses up neither a uid nor a token.
        if (m_accounts.count(name))
            return Sandbox::Reply::error("用户名已存在");
        Account account;
        account.uid = ++m_nextUid;
        account.username = name;
        account.auth = "auth-" + std::to_string(account.uid);
        // Registration and auto_login draw on the same counter, so tokens are not repeated: the
        // first account gets uid 1001, "auth-1001" and "token-1", and if it then logs in again it
        // gets "token-2".
        account.token = "token-" + std::to_string(++m_issued);
        m_accounts[name] = account;
        return Sandbox::Reply::ok(sessionAccountRecord(account, name).dump());
    });
    server.handlers().add("auto_login", [this](Sandbox::HandlerContext& context) {
        std::lock_guard lock(m_mutex);
        for (auto& [name, account] : m_accounts) {
            if (std::to_string(account.uid) == context.request.value("uid") && account.auth == context.request.value("auth")) {
                // Overwriting the token makes the previous one unknown to get_userinfo, so a
                // client that went on using it would be answered "no_login".
                account.token = "token-" + std::to_string(++m_issued);
                // The new name goes into the reply alone; the map key stays the registered name,
                // which tests keep using to look the account up.
                return Sandbox::Reply::ok(
                    sessionAccountRecord(account, account.renamedTo.empty() ? name : account.renamedTo).dump());
            }
        }
        return Sandbox::Reply::error("登录已失效");
    });
    server.handlers().add("get_userinfo", [this](Sandbox::HandlerContext& context) {
        std::lock_guard lock(m_mutex);
        for (auto& [name, account] : m_accounts) {
            if (account.token == context.request.value("token") && std::to_string(account.uid) == context.request.value("uid"))
                return Sandbox::Reply::ok(account.info.dump());
        }
        return Sandbox::Reply::envelope("no_login", "请先登录");
    });
}

AccountBook::Account AccountBook::account(const std::string& username) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_accounts.find(username);
    // Returns a copy taken under the lock, or a default account with uid 0 and empty strings when
    // the name is unknown.
    return found == m_accounts.end() ? Account {} : found->second;
}

void AccountBook::update(const std::string& username, const std::function<void(Account&)>& change)
{
    std::lock_guard lock(m_mutex);
    // The callback runs with the mutex held, so it must not call account() or update() on the same
    // book, as the mutex is not recursive. An unknown name is added as a default account.
    change(m_accounts[username]);
}

SessionFixture::SessionFixture(bool fakeAccounts)
{
    // Handlers go in before startClient, which already runs the loop and may let requests out.
    if (fakeAccounts)
        accounts.install(server);
    startClient();
}

SessionFixture::~SessionFixture()
{
    // The observer writes to members of this fixture, so it is removed before they are destroyed.
    // The server is stopped here as well, because accounts is declared after peer and is therefore
    // destroyed before it, while the handlers still point to it.
    Fnd::NotificationCenter::defaultCenter().removeObserver(m_observer);
    server.releaseHeld();
    server.stop();
}

void SessionFixture::startClient()
{
    peer.trust();
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    // Emptied on each start, so after restartClient the list holds just the broadcasts of the new
    // run.
    posted.clear();
    m_observer = Fnd::NotificationCenter::defaultCenter().addObserver("", nullptr, [this](const Fnd::Notification& note) {
        for (const char* watched : { "login", "loginOut", "UserInfoUpdateNotification", "UserVipInfoUpdateNotification" }) {
            if (note.name == watched)
                posted.push_back(note.name);
        }
    });

    window = AccountTestSupport::makeKeyWindow();
    tabBar = UI::TabBarController::make();
    tabScreen = UI::ViewController::make();
    tabBar->setViewControllers({ BaseNavVC::make(tabScreen) });
    UI::setRootViewController(*window, tabBar);
    settle();
}

void SessionFixture::restartClient()
{
    settle();
    // The old run's screens are released before the environment restarts, after settle has let its
    // pending work finish.
    window.reset();
    tabBar.reset();
    tabScreen.reset();
    environment.restart();
    startClient();
}

void SessionFixture::loadHome()
{
    UserHelper::restoreSession();
    settle();
}

void SessionFixture::settle()
{
    AccountTestSupport::runUntilTransfersEnd();
    // The end of the transfers can leave callbacks queued, so the loop is turned until a pass
    // reports nothing more to do.
    while (Fnd::RunLoop::main().runOnce()) { }
}

std::shared_ptr<UserModel> SessionFixture::registerAndLogIn(const std::string& username)
{
    std::shared_ptr<UserModel> user;
    UserApi::userRegister(Fnd::Str(username), Fnd::Str("secret1"), [&](const Fnd::Json& reply) {
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        user = UserHelper::loginSucceeded(reply["data"], Fnd::Str(username));
    }, [](const HTTPError&) { ADD_FAILURE() << "register failed"; });
    // The callbacks capture the local user by reference, so the loop has to run before this method
    // returns. The result stays null if the registration fails.
    settle();
    return user;
}

std::vector<Sandbox::RecordedRequest> SessionFixture::actionRequests(const std::string& action) const
{
    return AccountTestSupport::actionRequests(server, action);
}

std::vector<std::string> SessionFixture::toasts() const { return TestSupport::toastTexts(*window); }

void SessionFixture::clearToasts() { TestSupport::removeToasts(*window); }

std::vector<std::map<std::string, std::string>> SessionFixture::userRows() const
{
    DBHelper database;
    database.inittables();
    auto rows = database.getUser();
    std::vector<std::map<std::string, std::string>> found;
    while (rows.next()) {
        // Numbers are turned into text so that a row is a plain map of strings, and tests can
        // compare whole tables taken before and after a restart.
        found.push_back({
            { "username", rows.stringForColumn("username").utf8() },
            { "auth", rows.stringForColumn("auth").utf8() },
            { "token", rows.stringForColumn("token").utf8() },
            { "autologin", std::to_string(rows.intForColumn("autologin")) },
            { "uid", std::to_string(rows.intForColumn("uid")) },
            { "date", std::to_string(rows.longForColumn("date")) },
        });
    }
    return found;
}

std::vector<std::string> SessionFixture::accRows() const
{
    return AccountTestSupport::rememberedNames();
}

std::string SessionFixture::presentedRootName() const
{
    auto presented = tabBar->presentedViewController();
    if (!presented)
        return {};
    if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(presented)) {
        auto stack = navigation->viewControllers();
        // The front of the stack is its root, so screens pushed on top do not change the answer.
        return stack.empty() ? std::string() : std::string(stack.front()->className());
    }
    return presented->className();
}

}
