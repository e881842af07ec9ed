/*
 * Builds the window, navigation stack and sandbox connection that the registration tests share,
 * and gives them helpers to act on screens and inspect requests. Two kinds of time are involved:
 * settle() waits in real time for transfers while the virtual clock stands still, and
 * finishTransitions() and advanceSeconds() move the virtual clock, settling as they go. push() and
 * tap() end with such a wait, so their results can be read right after. The login helpers set the
 * current user without going through a screen.
 */
#include "tests/account/register/RegistrationFixture.h"

#include "tests/screenparts/session/AccountTestSupport.h"
#include "tests/support/Toasts.h"

#include "api/facades/UserApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/support/RealWait.h"

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

namespace RegistrationTests {

namespace {

// The field names that ownFields() drops. A request field added for all calls belongs here, or the
// exact comparisons in the tests will fail.
const std::set<std::string>& registrationNonOwnKeys()
{
    static const std::set<std::string> keys {
        "api", "client_version", "client_type", "version", "device_id", "domain", "is_vip", "api_version",
        "app_type", "appid", "is_cn_ip", "client_id", "openudid", "tgid", "uid", "token", "is_special",
    };
    return keys;
}

}

// The base URL is set before any screen exists, so requests go to the sandbox. The service log is
// shared by the whole process and is emptied here, so that records of an earlier test are not
// counted.
RegistrationFixture::RegistrationFixture()
{
    TempData::setAppBaseURL(peer.apiURL());
    DBHelper().inittables();
    Svc::ServiceLog::shared().clear();

    window = AccountTestSupport::makeKeyWindow();
    driver = std::make_unique<TestSupport::Driver>(window);
    home = BaseVC::make();
    navigation = BaseNavVC::make(home);
    UI::setRootViewController(*window, navigation);
    finishTransitions();
}

// The observers go first: their callbacks write to logs that belong to test bodies which have
// already ended.
RegistrationFixture::~RegistrationFixture()
{
    for (auto& observer : m_observers)
        Fnd::NotificationCenter::defaultCenter().removeObserver(observer.get());
    server.releaseHeld();
    server.stop();
}

void RegistrationFixture::push(const std::shared_ptr<UI::ViewController>& screen)
{
    navigation->pushViewController(screen, false);
    finishTransitions();
}

// Replies arrive in real time, so this polls with 1 ms sleeps up to a real-time limit. A failed
// ASSERT leaves just this function; the test body carries on.
void RegistrationFixture::settle()
{
    auto& loop = Fnd::RunLoop::main();
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    for (;;) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the requests did not end";
        // Due work runs first because it may start another transfer. The transfer count is looked
        // at once nothing is left to run.
        if (loop.runOnce())
            continue;
        if (loop.busyCount(Fnd::BusyKind::Transfer) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RegistrationFixture::finishTransitions()
{
    auto& loop = Fnd::RunLoop::main();
    double moved = 0;
    for (;;) {
        settle();
        double now = loop.clock().now();
        double next = loop.nextDueTime();
        if (loop.busyCount(Fnd::BusyKind::Transition) == 0)
            return;
        // Steps to the next due time, but by 0.1 s at most: work due in 0.03 s gives 0.03, in 0.5
        // s gives 0.1. With nothing due ahead it moves one sixtieth of a second.
        double step = std::isfinite(next) && next > now ? std::min(next - now, 0.1) : 1.0 / 60;
        // Limits virtual time to 30 s, so an endless animation fails the test instead of hanging
        // it.
        ASSERT_LT(moved + step, 30) << "transitions did not end";
        loop.advance(step);
        moved += step;
    }
}

void RegistrationFixture::advanceSeconds(int seconds)
{
    // Single steps let a request started in one second finish before the next second begins.
    for (int i = 0; i < seconds; ++i) {
        Fnd::RunLoop::main().advance(1);
        settle();
    }
}

std::vector<std::string> RegistrationFixture::toasts() const { return TestSupport::toastTexts(*window); }

void RegistrationFixture::tap(const std::shared_ptr<UI::Button>& button)
{
    EXPECT_TRUE(driver->tap(button));
    settle();
    // The repeated-tap guard of plain buttons resets after 0.2 s.
    Fnd::RunLoop::main().advance(0.25);
    settle();
}

// Views that show the text but are not buttons, such as labels, are passed over. With no match the
// test is marked failed and null returned, so callers must check before use.
std::shared_ptr<UI::Button> RegistrationFixture::buttonTitled(const std::string& title) const
{
    for (auto& view : driver->viewsWithText(title)) {
        if (auto button = std::dynamic_pointer_cast<UI::Button>(view))
            return button;
    }
    ADD_FAILURE() << "no button titled " << title;
    return nullptr;
}

void RegistrationFixture::type(const std::shared_ptr<UI::TextField>& field, const std::string& text)
{
    // Clearing first means typing replaces the old text instead of adding to it. An empty text
    // skips the typing and leaves the field blank.
    field->setText(Fnd::Str(""));
    if (!text.empty()) {
        EXPECT_TRUE(driver->typeText(field, text));
    }
    field->resignFirstResponder();
}

std::vector<Sandbox::DecodedRequest> RegistrationFixture::sent(const std::string& action) const
{
    return AccountTestSupport::sent(server, action);
}

std::map<std::string, std::string> RegistrationFixture::ownFields(const Sandbox::DecodedRequest& request)
{
    std::map<std::string, std::string> fields;
    for (auto& [name, value] : request.fields) {
        if (!registrationNonOwnKeys().contains(name))
            fields[name] = value;
    }
    return fields;
}

// True needs all three fields, so false means at least one is absent, not that none was sent.
bool RegistrationFixture::hasUserFields(const Sandbox::DecodedRequest& request)
{
    return request.has("uid") && request.has("token") && request.has("is_special");
}

std::string RegistrationFixture::lastCode(const std::string& mobile)
{
    return Sandbox::AccountActions::lastCode(server, mobile).value_or("");
}

std::shared_ptr<UserModel> RegistrationFixture::logInNewAccount(const std::string& username)
{
    Fnd::Json data;
    bool done = false;
    // The callbacks write to locals by reference, so settle() has to see the request through
    // before this function returns. Both callbacks set done; on an error data stays empty.
    UserApi::userRegister(
        Fnd::Str(username), Fnd::Str("secret123"),
        [&](const Fnd::Json& reply) {
            done = true;
            data = reply["data"];
        },
        [&](const HTTPError&) { done = true; });
    settle();
    EXPECT_TRUE(done);
    auto user = UserModel::modelWithDict(data);
    user->autologin = 1;
    TempData::setuserdata(user);
    return user;
}

std::shared_ptr<UserModel> RegistrationFixture::logInDemo()
{
    auto user = UserModel::modelWithDict(Fnd::Json::object());
    user->uid = 10001;
    user->username = Fnd::Str("demo001");
    user->mobile = Fnd::Str(demoMobile);
    user->token = Fnd::Str("demo-session-token");
    // The uid and token given to the sandbox must match those set on the user above, or its
    // requests would not belong to this session.
    user->auth = Fnd::Str(Sandbox::AccountActions::addSession(server, 10001, "demo-session-token"));
    user->autologin = 1;
    TempData::setuserdata(user);
    return user;
}

void RegistrationFixture::watch(const std::string& name, std::vector<std::string>& log)
{
    // The center gets a weak reference, and m_observers keeps the owner alive until the fixture
    // ends. The log is captured by reference, so it must outlive any post that can reach it.
    auto owner = std::make_shared<int>(0);
    m_observers.push_back(owner);
    Fnd::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(owner), name, nullptr, [&log, name](const Fnd::Notification&) { log.push_back(name); });
}

bool RegistrationFixture::isDeaf(const UI::Button& button)
{
    return !button.isEnabled() || !button.isUserInteractionEnabled();
}

bool RegistrationFixture::isColour(Gfx::Bitmap::Rgba pixel, std::uint32_t rgb)
{
    // Allows a difference of 2 per channel. 0x288DFF splits into 40, 141 and 255, so a red of 42
    // passes and 43 does not.
    auto near = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return near(pixel.r, int(rgb >> 16 & 0xFF)) && near(pixel.g, int(rgb >> 8 & 0xFF)) && near(pixel.b, int(rgb & 0xFF));
}

std::shared_ptr<UI::ViewController> RegistrationFixture::top() const
{
    return navigation->topViewController();
}

std::shared_ptr<UI::ViewController> RegistrationFixture::topPresented() const
{
    return driver->topViewController();
}

}
