#pragma once

#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/WebEngineDriver.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace WebScreenTests {

// A key window whose root is a tab bar holding one BaseNavVC (home screen at its root), web
// views showing pages in WebKit, and a local HTTPS server reached as "web.zentho.test" (a
// platform host: the only configured suffix) and "other.zentho.test" (outside the platform).
// Every path answers a small page titled after the path with a link to "/two" and a button
// that asks the bridge for the user ("who"); the answers getUser(...) receives are kept in the
// page's `answers`. "/embeds-platform" and "/embeds-foreign" hold a frame of "/inner" of that
// host, which asks for the user as it loads and then tells its parent ("frameAsked").
class WebScreenFixture : public testing::Test {
protected:
    WebScreenFixture()
    {
        Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ "web.zentho.test" }));
        auto& client = Fnd::HttpClient::shared();
        client.setCaFile(TestSupport::TestHttpsServer::caFile().string());
        client.setResolveOverrides(
            { server.resolveEntry("web.zentho.test"), server.resolveEntry("other.zentho.test") });
        server.setHandler([this](const TestSupport::TestHttpsServer::Request& request) {
            TestSupport::TestHttpsServer::Reply reply;
            std::string path = request.path();
            std::string body = "<a id=\"next\" href=\"/two\">next</a><button id=\"who\" onclick=\"ask()\">who</button>";
            if (path == "/embeds-platform" || path == "/embeds-foreign")
                body = "<iframe id=\"frame\" src=\""
                    + (path == "/embeds-platform" ? platformPage("/inner") : foreignPage("/inner")) + "\"></iframe>";
            std::string script = "<script>window.answers = []; window.frameAsked = false;"
                                 "function getUser(answer) { answers.push(answer); }"
                                 "function ask() { window.webkit.messageHandlers.JumpAppAction.postMessage("
                                 "'{\"page_type\":\"getUserInfo\",\"param\":{\"isShowLoginView\":\"0\"}}'); }"
                                 "window.addEventListener('message', function (e) { if (e.data === 'asked') frameAsked = true; });";
            if (path == "/inner")
                script += "try { ask(); } catch (e) {} parent.postMessage('asked', '*');";
            reply.body = "<html><head><title>Page " + path + "</title></head><body>" + body + script + "</script></body></html>";
            return reply;
        });
        TestSupport::useWebEngine(environment.env());

        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        home = BaseVC::make();
        navigation = BaseNavVC::make(home);
        tabs = UI::TabBarController::make();
        tabs->setViewControllers({ navigation });
        UI::setRootViewController(*window, tabs);
        settle();
        DBHelper().inittables();
    }

    // Runs the loop until nothing is left: loads in flight and pages being parsed finish in real
    // time, running transitions are moved through on the virtual clock (at most a minute of it).
    void settle()
    {
        auto& loop = Fnd::RunLoop::main();
        auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        double moved = 0;
        for (;;) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the loop did not settle";
            if (loop.runOnce())
                continue;
            double now = loop.clock().now();
            double next = loop.nextDueTime();
            if (loop.busyCount(Fnd::BusyKind::Transfer) > 0 || loop.busyCount(Fnd::BusyKind::Work) > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (loop.busyCount(Fnd::BusyKind::Transition) == 0 && !(std::isfinite(next) && next <= now))
                return;
            double step = std::isfinite(next) && next > now ? next - now : 1.0 / 60;
            ASSERT_LT(moved + step, 60) << "transitions did not end";
            loop.advance(step);
            moved += step;
        }
    }
    // Runs the turns that are due now, without moving the clock.
    static void turn()
    {
        for (int i = 0; i < 20; ++i)
            Fnd::RunLoop::main().runOnce();
    }

    std::string platformPage(const std::string& path) const { return server.url("web.zentho.test", path); }
    std::string foreignPage(const std::string& path) const { return server.url("other.zentho.test", path); }

    static std::shared_ptr<UserModel> makeUser(int uid, const std::string& token, const std::string& name = "amy")
    {
        auto user = UserModel::modelWithDict(Fnd::Json::object());
        user->uid = uid;
        user->token = token;
        user->username = name;
        user->autologin = 1;
        return user;
    }
    // A remembered account that logs in by itself.
    static void rememberAutoLogin(int uid, const std::string& token)
    {
        DBHelper().loginWithUsername("amy", makeUser(uid, token));
    }
    static void logIn(int uid, const std::string& token) { TempData::setuserdata(makeUser(uid, token)); }

    TestSupport::TestEnvironment environment;
    TestSupport::TestHttpsServer server;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
};

}
