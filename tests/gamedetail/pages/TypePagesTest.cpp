#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseScrollView.h"
#include "kernel/base/NavView.h"
#include "kernel/base/NestedScrollTab.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/GameHeadView.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "gamedetail/tabs/GameDetailCommentTable.h"
#include "gamedetail/tabs/GameWelfareScroll.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "tests/gamedetail/pages/PagesFixture.h"
#include "gamedetail/TradeTableView.h"

#include <functional>
#include <tuple>
#include <vector>
#include <string>

namespace PagesTests {

namespace {

class TypePages : public PagesFixture {
protected:
    std::shared_ptr<TypeGameDetailVC> openKind(bool h5, const std::string& gameid)
    {
        if (h5)
            return open<H5GameDetailVC>(gameid);
        return open<ZKGameDetailVC>(gameid);
    }

    std::size_t commentPages(const std::string& page) const
    {
        std::size_t count = 0;
        for (const auto& request : requests("comment_game_list"))
            count += request.decoded->value("page") == page ? 1 : 0;
        return count;
    }
};

// Both pages: the header under a see-through bar without a share button, the three tabs with
// the welfare tab chosen, the badges of non-zero counts and the type's main button.
TEST_F(TypePages, LayoutOfBothPages)
{
    struct Case {
        bool h5;
        const char* gameid;
        const char* mainTitle;
        const char* tradeBadge;
    };
    const Case cases[] = {
        { false, "201", "立即下载", "12" },
        { true, "301", "开始玩", "3" },
    };
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    const double X = S > 20 ? 34 : 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.gameid);
        auto page = openKind(test.h5, test.gameid);
        ASSERT_NE(page->headView, nullptr);
        EXPECT_TRUE(page->navView->shareBtn()->isHidden());
        EXPECT_DOUBLE_EQ(page->navView->limitHeight, 230);
        EXPECT_EQ(page->headView->frame(), Gfx::Rect(0, 0, W, S + 44 + 270));
        EXPECT_DOUBLE_EQ(page->pin(), 270);
        EXPECT_EQ(page->gameWelfareBtn->currentTitle(), "福利");
        EXPECT_EQ(page->commentBtn->currentTitle(), "点评");
        EXPECT_EQ(page->tradeBtn->currentTitle(), "转移");
        EXPECT_NEAR(page->orangeLine->frame().x(), 20, 1e-9);
        EXPECT_DOUBLE_EQ(page->orangeLine->frame().y(), 38);
        EXPECT_NEAR(page->orangeLine->frame().width(), (W - 40) / 3, 1e-9);
        EXPECT_EQ(page->downBtn->currentTitle(), test.mainTitle);
        EXPECT_EQ(page->downView->frame(), Gfx::Rect(0, H - 64 - X, W, S > 20 ? 98 : 64));
        EXPECT_EQ(page->subMainScroll->frame().height(), H - (S + 44) - 64 - 40 - X);
        ASSERT_NE(page->tradeNumLab, nullptr);
        EXPECT_EQ(page->tradeNumLab->text(), test.tradeBadge);
        EXPECT_EQ(page->commentNumLab != nullptr, page->gameModel->comment_count != 0);
        // The comment badge shrinks its count to fit; the trade badge does not.
        EXPECT_FALSE(page->tradeNumLab->adjustsFontSizeToFitWidth());
        if (page->commentNumLab) {
            EXPECT_TRUE(page->commentNumLab->adjustsFontSizeToFitWidth());
        }
        EXPECT_EQ(page->collectLab->text(), "收藏");
    }
}

// A refused load shows the message and leaves the bar alone on the page.
TEST_F(TypePages, RefusedLoadLeavesOnlyTheBar)
{
    auto page = open<ZKGameDetailVC>("999");
    EXPECT_EQ(page->headView, nullptr);
    EXPECT_EQ(page->downView, nullptr);
    ASSERT_NE(page->navView, nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string> { "游戏不存在" });
}

// The tab buttons scroll the pager; the comment list is made on first showing and asks for
// page 1, and showing it again while it holds comments asks nothing; the trade list is made
// on first showing; the underline follows the chosen tab.
TEST_F(TypePages, TabsMakeTheirListsOnce)
{
    auto page = open<ZKGameDetailVC>("201");
    EXPECT_EQ(page->commentTable, nullptr);
    ASSERT_TRUE(driver->tap(page->commentBtn));
    finishScroll();
    ASSERT_NE(page->commentTable, nullptr);
    EXPECT_EQ(commentPages("1"), 1u);
    EXPECT_FALSE(page->commentTable->commentAry().empty());
    EXPECT_DOUBLE_EQ(page->orangeLine->frame().x(), page->commentBtn->frame().x());
    EXPECT_DOUBLE_EQ(page->commentTable->frame().x(), UI::Screen::main().width());

    ASSERT_TRUE(driver->tap(page->tradeBtn));
    finishScroll();
    EXPECT_NE(page->tradeTable, nullptr);
    EXPECT_DOUBLE_EQ(page->orangeLine->frame().x(), page->tradeBtn->frame().x());

    ASSERT_TRUE(driver->tap(page->commentBtn));
    finishScroll();
    EXPECT_EQ(commentPages("1"), 1u);
    // Publishing a comment reloads the list from page 1.
    page->publishSuccess();
    settle();
    EXPECT_EQ(commentPages("1"), 2u);
}

// A reply posted from the reply bar goes first in its comment's replies, and the comment's
// row gets its new height.
TEST_F(TypePages, ReplyGoesFirstInItsComment)
{
    logIn();
    auto page = open<ZKGameDetailVC>("201");
    page->to_comment();
    settle();
    ASSERT_FALSE(page->commentTable->commentAry().empty());
    auto comment = page->commentTable->commentAry()[0];
    const std::size_t before = comment->reply_list.isArray() ? comment->reply_list.size() : 0;
    page->gameDetailCommentTable_addComment(comment, UI::IndexPath::forRow(0, 0));
    ASSERT_NE(page->sendReplyView, nullptr);
    EXPECT_FALSE(page->sendReplyView->isHidden());
    EXPECT_TRUE(page->sendReplyView->replyText()->isFirstResponder());
    page->sendReplyView->replyText()->setText("同感");
    page->sendReplyView->sendReply();
    settle();
    ASSERT_EQ(requests("comment_reply_add").size(), 1u);
    ASSERT_EQ(comment->reply_list.size(), before + 1);
    EXPECT_EQ(comment->reply_list[0]["content"].text(), "同感");
    // The whole record goes in: the row shows its writer's name.
    EXPECT_EQ(comment->reply_list[0]["community_info"]["user_nickname"].text(), "老玩家");
    EXPECT_EQ(page->commentTable->commentAry()[0], comment);
    ASSERT_TRUE(comment->cellHeight.has_value());
    EXPECT_DOUBLE_EQ(*comment->cellHeight, GameDetailCommentTable::getCellHeight(*comment));
    // The first row is drawn again with the reply in it.
    page->commentTable->layoutIfNeeded();
    auto shown = driver->findAll(
        [&](UI::View& view) {
            auto* label = dynamic_cast<UI::Label*>(&view);
            if (!label || !view.isDescendantOfView(page->commentTable.get()))
                return false;
            const std::string text = label->attributedText() ? label->attributedText()->string() : label->text().utf8();
            return text.find("同感") != std::string::npos;
        },
        false);
    EXPECT_FALSE(shown.empty());
}

// The outer scroll docks at the pin and hands scrolling to the tabs; "leaveTop" hands it back
// and holds every list at its top. Switching tabs while the header shows puts the welfare
// list back at its top.
TEST_F(TypePages, NestedScrollingDocksAtThePin)
{
    auto page = open<H5GameDetailVC>("301");
    ASSERT_TRUE(driver->tap(page->commentBtn));
    finishScroll();
    page->mainScroll->setContentOffset({ 0, 400 });
    EXPECT_DOUBLE_EQ(page->mainScroll->contentOffset().y, page->pin());
    EXPECT_FALSE(page->canScroll());
    EXPECT_TRUE(page->contentScroll->vcCanScroll());
    EXPECT_TRUE(page->commentTable->vcCanScroll());

    Fnd::NotificationCenter::defaultCenter().post(NestedScrollTab::LeaveTopNotification);
    settle();
    EXPECT_TRUE(page->canScroll());
    EXPECT_FALSE(page->contentScroll->vcCanScroll());
    EXPECT_FALSE(page->commentTable->vcCanScroll());

    page->mainScroll->setContentOffset({ 0, 100 });
    page->contentScroll->mainScroll()->setContentOffset({ 0, 50 });
    page->to_gameWelfare();
    EXPECT_DOUBLE_EQ(page->contentScroll->mainScroll()->contentOffset().y, 0);
}

// The operations of the per-type tabs open their screens (those the game detail page shares
// are its tests'); those behind the login gate open the login flow for nobody logged in.
TEST_F(TypePages, RoutesOpenTheirScreens)
{
    using Send = std::function<void(TypeGameDetailVC&)>;
    // What each operation opens for a user; those that need one open the login flow without.
    const std::vector<std::tuple<const char*, Send, const char*, bool>> routes {
        { "apply prize", [](TypeGameDetailVC& p) { p.gameWelfareScroll_toApplyPrize(Fnd::Json()); }, "ChooseApplyGameTypeVC", false },
        { "bind mobile", [](TypeGameDetailVC& p) { p.gameWelfareScroll_toBindMobile(); }, "BindMobVC", false },
        { "my gifts", [](TypeGameDetailVC& p) { p.gameWelfareScroll_toMyGift(p.gameModel); }, "MyInfoCenterVC", true },
        { "gift detail", [](TypeGameDetailVC& p) { p.gameWelfareScroll_toGiftDetail(GiftModel::modelWithDict(Fnd::Json::object())); },
            "GiftDetailVC", false },
        { "video", [](TypeGameDetailVC& p) { p.gameWelfareScroll_openVideo(p.gameModel); }, "PlayFullVideoVC", false },
        { "listing", [](TypeGameDetailVC& p) {
             p.tradeTableView_toDetail(GoodsModel::modelWithDict(Fnd::Json::object({ { "gid", 7 }, { "goods_pic", "" } })));
         }, "TradeGoodsDetailVC", false },
        { "ask", [](TypeGameDetailVC& p) { p.headView->askClick(p.gameModel); }, "AskQuestionVC", false },
        { "write", [](TypeGameDetailVC& p) { p.to_writeComment(); }, "WriteCommentVC", true },
        { "login", [](TypeGameDetailVC& p) { p.gameWelfareScroll_toLogin(); }, "login", true },
    };
    for (const bool user : { false, true }) {
        if (user)
            logIn();
        for (const auto& [name, send, opens, needsUser] : routes) {
            SCOPED_TRACE(std::string(name) + (user ? " with a user" : " without"));
            auto page = open<ZKGameDetailVC>("201");
            send(*page);
            settle();
            const bool login = std::string(opens) == "login" || (needsUser && !user);
            if (login) {
                EXPECT_TRUE(loginShown());
            } else if (auto presented = navigation->presentedViewController()) {
                auto stack = std::dynamic_pointer_cast<UI::NavigationController>(presented);
                ASSERT_NE(stack, nullptr);
                EXPECT_STREQ(stack->topViewController()->className(), opens);
            } else {
                EXPECT_EQ(topName(), opens);
            }
            closeLogin();
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A recommended game opens the game detail page only when it has the page's type.
TEST_F(TypePages, RelatedGameOpensOnlyForThePageType)
{
    struct Case {
        bool h5;
        int gameType;
        bool opens;
    };
    const Case cases[] = {
        { false, 1, false }, { false, 2, true }, { false, 3, false },
        { true, 1, false }, { true, 2, false }, { true, 3, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.h5 ? "H5 page, type " : "discount page, type ") + std::to_string(test.gameType));
        auto page = openKind(test.h5, test.h5 ? "301" : "201");
        auto related = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "202" }, { "game_type", test.gameType } }));
        page->gameWelfareScroll_toGameDetail(related);
        settle();
        auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
        EXPECT_EQ(detail != nullptr, test.opens);
        if (detail) {
            EXPECT_EQ(detail->gameid, "202");
        }
        navigation->popToRootViewController(false);
        settle();
    }
}

}

}
