#pragma once

#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/screenparts/session/AccountTestSupport.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Toasts.h"
#include "tests/support/RealWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace AccountScreenTests {

// A key window on the virtual clock whose root is a BaseNavVC holding a plain home screen,
// with the sandbox on loopback as the API server. Tests answer the actions they need and
// read what reached the sandbox, the toasts and the notifications posted.
class AccountScreenFixture : public testing::Test {
protected:
    AccountScreenFixture()
    {
        TempData::setAppBaseURL(peer.apiURL());
        window = AccountTestSupport::makeKeyWindow();
        driver = std::make_unique<TestSupport::Driver>(window);
        home = BaseVC::make();
        navigation = BaseNavVC::make(home);
        UI::setRootViewController(*window, navigation);
        settle();
    }
    ~AccountScreenFixture() override
    {
        sandbox.releaseHeld();
        sandbox.stop();
    }

    // Runs the loop until nothing is left to do: transfers finish (real time), transitions
    // and toast fades run on the virtual clock. Toasts are noted as they appear, so a test
    // still reads one that has faded out.
    void settle() { runLoop(true); }
    // The same without moving the clock: requests end, nothing timed runs.
    void finishRequests() { runLoop(false); }

    void runLoop(bool moveClock)
    {
        auto& loop = Fnd::RunLoop::main();
        auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        double moved = 0;
        for (;;) {
            bool ran = false;
            while (loop.runOnce())
                ran = true;
            noteToasts();
            if (loop.busyCount(Fnd::BusyKind::Transfer) > 0) {
                ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "a request did not end";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (!moveClock || loop.busyCount(Fnd::BusyKind::Transition) == 0) {
                if (!ran)
                    return;
                continue;
            }
            double now = loop.clock().now();
            double next = loop.nextDueTime();
            double step = std::isfinite(next) && next > now ? next - now : 1.0 / 60;
            ASSERT_LE(moved + step, 60) << "transitions did not end";
            loop.advance(step);
            moved += step;
        }
    }

    // The action answers with this JSON body from now on.
    void answer(const std::string& action, std::string body)
    {
        sandbox.handlers().add(action, [body](Sandbox::HandlerContext&) { return Sandbox::Reply::json(body); });
    }

    static void logIn(const std::string& username = "player01")
    {
        TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 4711 }, { "username", username },
            { "token", "tok-4711" }, { "auth", "auth-4711" }, { "autologin", 1 } })));
    }

    // The decoded requests of one action that reached the sandbox, in order.
    std::vector<Sandbox::DecodedRequest> sent(const std::string& action) const
    {
        return AccountTestSupport::sent(sandbox, action);
    }

    // Switches the interface to traditional characters.
    static void useTraditionalScript()
    {
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, "zh-Hant");
        LanguageManage::shared().setLanguage();
    }

    // Every visible text is shown in traditional characters (converting it again changes
    // nothing), at least one of them was converted, and the screen's title is the converted
    // simplified title.
    void expectTextsInTraditional(const UI::ViewController& screen, const char* simplifiedTitle)
    {
        SCOPED_TRACE(simplifiedTitle);
        auto texts = driver->visibleTexts();
        EXPECT_FALSE(texts.empty());
        bool converted = false;
        for (const auto& text : texts) {
            EXPECT_EQ(ZMChineseConvert::sharedConvertSimplifiedToTraditional(text).utf8(), text);
            converted = converted || ZMChineseConvert::sharedConvertTraditionalToSimplified(text).utf8() != text;
        }
        EXPECT_TRUE(converted);
        EXPECT_EQ(screen.title(), ZMChineseConvert::sharedConvertSimplifiedToTraditional(simplifiedTitle));
    }

    // The texts of the toasts shown so far, oldest first.
    const std::vector<std::string>& toasts() const { return m_toasts; }

    std::string lastToast() const
    {
        auto all = toasts();
        return all.empty() ? std::string() : all.back();
    }

    // Counts the posts of a notification and keeps the last userInfo.
    struct Watch {
        int posts { 0 };
        Fnd::Json userInfo { Fnd::Json::missing() };
    };
    std::shared_ptr<Watch> watch(const std::string& name)
    {
        auto record = std::make_shared<Watch>();
        m_tokens.push_back(Fnd::NotificationCenter::defaultCenter().addObserver(name, nullptr,
            [record](const Fnd::Notification& note) {
                ++record->posts;
                record->userInfo = note.userInfo;
            }));
        return record;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& sandbox { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseVC> home;
    std::shared_ptr<BaseNavVC> navigation;

private:
    void noteToasts()
    {
        for (const auto& box : TestSupport::toastBoxes(*window)) {
            if (!m_seenBoxes.insert(box.get()).second)
                continue;
            m_toastBoxes.push_back(box);
            m_toasts.push_back(TestSupport::toastText(*box));
        }
    }

    std::vector<Fnd::NotificationCenter::Token> m_tokens;
    std::vector<std::string> m_toasts;
    std::set<const UI::View*> m_seenBoxes;
    // Kept so that a box's address is not reused by a later toast.
    std::vector<std::shared_ptr<UI::View>> m_toastBoxes;
};

}
