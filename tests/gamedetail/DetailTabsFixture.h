#pragma once

#include "kernel/base/BaseVC.h"
#include "gamedetail/gifts/BTGiftScrollDelegate.h"
#include "gamedetail/tabs/BTActScrollDelegate.h"
#include "gamedetail/tabs/BTWelfareTableViewDelegate.h"
#include "sandbox/RecordedRequest.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommentListTab;
class GameModel;

namespace DetailTabsTests {

// The screen that hosts a tab view in the tests: it answers every tab operation by noting
// its name (and the record's id where one comes with it).
class TabHost : public BaseVC, public BTWelfareTableViewDelegate, public BTActScrollDelegate, public BTGiftScrollDelegate {
public:
    UI_OBJECT(TabHost, BaseVC)

    void gameWelfareScroll_toIntroduceDiscount() override { calls.push_back("toIntroduceDiscount"); }
    void gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>&) override { calls.push_back("toGameVochers"); }
    void gameWelfareScroll_toTrialDetail(const Fnd::Json& trial) override;
    void btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void btWelfareScroll_toLogin() override { calls.push_back("toLogin"); }
    void btWelfareScroll_toMyGift() override { calls.push_back("toMyGift"); }
    void btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    void btWelfareScroll_toGameReplyVC() override { calls.push_back("toGameReplyVC"); }
    void btWelfareScroll_toServiceVC() override { calls.push_back("toServiceVC"); }
    void btWelfareScroll_toApplyRebate() override { calls.push_back("toApplyRebate"); }
    void gameDetailCommentTable_toLogin() override { calls.push_back("commentLogin"); }
    void gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move) override;

    std::vector<std::string> calls;
};

// A client on the virtual clock against the sandbox on loopback: a key window whose root is a
// tab bar with the host screen in a navigation controller.
class DetailTabsFixture : public testing::Test {
protected:
    DetailTabsFixture();
    ~DetailTabsFixture() override;
    // Every test ends with no unimplemented action and no stand-in reached.
    void TearDown() override;

    // A game record as the "gameinfo" reply carries it: the catalogue's row with its gift list
    // for the user logged in (GiftRecords), and `extra` fields on top.
    std::shared_ptr<GameModel> game(std::int64_t gameid, const Fnd::Json& extra = Fnd::Json::object({}));
    // Logs a demo user in through the real login; the user stays current.
    void logIn(const std::string& name = "demo002", const std::string& password = "demo456");
    // Transfers end in real time; the clock does not move (toasts stay).
    void settle();
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    // A comment list's likes, its first page shown and nobody logged in: a like asks the host
    // for the login (`lastHostCall` then answers "commentLogin"), then counts once for a logged-in
    // user, and a refused like keeps its count and shows the reply's message.
    // Pulls a comment list up with its page request held at the sandbox until releaseHeld.
    void pullUpHeld(CommentListTab& tab);
    void expectLikesCountOnceWhenAccepted(CommentListTab& tab, const std::function<std::string()>& lastHostCall);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<TabHost> host;
};

}
