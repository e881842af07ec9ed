/*
 * Sets up and drives one client session for the login tests. The constructor points the client at
 * the sandbox, records "login" broadcasts in posted and puts a home screen in a key window. Tests
 * then act, let settle deliver the replies, and read requests, toasts or names back. The
 * destructor stops the server.
 */
#include "tests/account/login/LoginFlowFixture.h"

#include "tests/screenparts/session/AccountTestSupport.h"
#include "tests/support/Toasts.h"

#include "api/facades/UserApi.h"
#include "api/store/DBHelper.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Notification.h"
#include "platform/ui/Window.h"
#include "sandbox/actions/AccountActions.h"

namespace LoginFlowTests {

// The base URL is set before the first settle turns the loop, and the tables are made before it
// too.
LoginFlowFixture::LoginFlowFixture()
{
    peer.trust();
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    m_observer = Fnd::NotificationCenter::defaultCenter().addObserver("login", nullptr, [this](const Fnd::Notification& note) {
        posted.push_back(note.name);
    });
    window = AccountTestSupport::makeKeyWindow();
    driver = std::make_unique<TestSupport::Driver>(window);
    // The home tab makes the tables at start.
    DBHelper().inittables();
    home = UI::ViewController::make();
    UI::setRootViewController(*window, home);
    settle();
}

LoginFlowFixture::~LoginFlowFixture()
{
    server.releaseHeld();
    server.stop();
}

void LoginFlowFixture::settle()
{
    AccountTestSupport::runUntilTransfersEnd();
}

void LoginFlowFixture::settleTransitions()
{
    // The first settle lets replies start their transitions, the clock step moves those on, and
    // the last settle finishes transfers that step began.
    settle();
    driver->advance(1);
    settle();
}

std::vector<Sandbox::RecordedRequest> LoginFlowFixture::actionRequests(const std::string& action) const
{
    return AccountTestSupport::actionRequests(server, action);
}

std::vector<std::string> LoginFlowFixture::toasts() const { return TestSupport::toastTexts(*window); }

void LoginFlowFixture::clearToasts() { TestSupport::removeToasts(*window); }

std::vector<std::string> LoginFlowFixture::accNames() const
{
    return AccountTestSupport::rememberedNames();
}

void LoginFlowFixture::registerOnServer(const std::string& username, const std::string& password)
{
    // Both callbacks write to this local by reference, so settle has to finish the transfer before
    // the method returns.
    bool done = false;
    UserApi::userRegister(Fnd::Str(username), Fnd::Str(password), [&](const Fnd::Json& reply) {
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        done = true;
    }, [&](const HTTPError&) { ADD_FAILURE() << "register failed"; done = true; });
    settle();
    EXPECT_TRUE(done);
}

std::string LoginFlowFixture::issueCode(const std::string& mobile, const std::string& isCheck)
{
    UserApi::getMobCode(Fnd::Str(mobile), Fnd::Str(isCheck), [](const Fnd::Json& reply) {
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
    }, [](const HTTPError&) { ADD_FAILURE() << "get_code failed"; });
    settle();
    // Empty when the sandbox holds no code for the number.
    return Sandbox::AccountActions::lastCode(server, mobile).value_or("");
}

}
