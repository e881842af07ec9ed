#pragma once

#include "screenparts/activities/InviteSharePanel.h"
#include "gamedetail/DetailPageVC.h"
#include "gamedetail/tabs/GameDetailCommentTable.h"
#include "gamedetail/tabs/GameDetailCommentTableDelegate.h"
#include "gamedetail/tabs/GameWelfareScroll.h"
#include "gamedetail/tabs/GameWelfareScrollDelegate.h"
#include "gamedetail/TradeTableViewDelegate.h"

#include <cstdint>
#include <memory>

class GameModel;
class GoodsModel;
class TradeTableView;

// The detail page of one game type, opened directly (no route opens it): the header under a
// see-through bar, a tab row (welfare, comments, trades) over a horizontal pager, and a fixed
// bottom bar with collect, the type's main button and write-a-comment. The outer scroll docks
// when the tab row reaches the bar; then the shown tab scrolls until it is back at its top
// ("leaveTop"). The discount-game and H5-game pages differ in their main button, in the type
// of related game they open and in what the page does when it shows.
class TypeGameDetailVC : public DetailPageVC,
                         public GameWelfareScrollDelegate,
                         public GameDetailCommentTableDelegate,
                         public TradeTableViewDelegate {
public:
    UI_OBJECT_IDENTITY(TypeGameDetailVC, DetailPageVC)

    ~TypeGameDetailVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getInfo();
    void initBarManager();
    void initSubview();
    void addDownView();

    // Tab buttons scroll the pager; activation marks the tab and prepares its page.
    void to_gameWelfare1() { scrollToPage(0); }
    void to_comment1() { scrollToPage(1); }
    void to_trade1() { scrollToPage(2); }
    void to_gameWelfare() { activateTab(0); }
    void to_comment() { activateTab(1); }
    void to_trade() { activateTab(2); }

    void scrollViewDidScroll(UI::ScrollView&) override;
    // "leaveTop": the outer scroll moves again and every inner list is held at its top.
    void changeScrollStatus();

    // The bottom bar's main button.
    virtual void downGame() = 0;
    void publishSuccess() override;

    // No control of the page starts these.
    // The invitation panel (or the invite screen without invitation data); the mask's tap
    // slides it away.
    void to_share();
    void maskClick();
    // Reload of the record after a login.
    void loginSuccess();
    void removeWriteTip();

    // What the tab pages ask of the page.
    void gameWelfareScroll_toApplyPrize(const Fnd::Json&) override;
    void gameWelfareScroll_toLogin() override;
    void gameWelfareScroll_toBindMobile() override;
    void gameWelfareScroll_toMyGift(const std::shared_ptr<GameModel>& game) override;
    void gameWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    // Opens the game detail page only for a related game of the page's type.
    void gameWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>& game) override;
    void gameWelfareScroll_openVideo(const std::shared_ptr<GameModel>& game) override;
    void tradeTableView_toDetail(const std::shared_ptr<GoodsModel>& goods) override;

    // The outer offset at which the tab row stands right under the bar.
    double pin() const;
    // The pager's page height.
    double pageHeight() const;

    // YES while the outer scroll moves (nested scrolling).
    bool canScroll() const;

    std::shared_ptr<GameWelfareScroll> contentScroll;
    std::shared_ptr<GameDetailCommentTable> commentTable;
    std::shared_ptr<TradeTableView> tradeTable;
    std::shared_ptr<UI::Button> gameWelfareBtn;
    std::shared_ptr<UI::Button> commentBtn;
    std::shared_ptr<UI::Button> tradeBtn;
    std::shared_ptr<UI::Label> commentNumLab;
    std::shared_ptr<UI::Label> tradeNumLab;
    InviteSharePanel sharePanel;
    // Never made by this page; removeWriteTip takes it away when there is one.
    std::shared_ptr<UI::Button> writeTipBtn;

protected:
    // The main button's title for the record.
    virtual Fnd::Str downTitle(const GameModel& game) const = 0;
    // The game type of the related games the page opens.
    virtual std::int32_t relatedGameType() const = 0;
    void activateTab(int index) override;
    void replyPosted(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) override;

    void infoArrived(const Fnd::Json& reply) override;

private:
    void addBadge(UI::Button& tab, std::int32_t count, double width, bool shrinks);
    void showPanel(const Fnd::Json& inviteInfo);
    UI::View* panelHost();

    bool m_built { false };
    // The record asked for after a login: only the collect button follows it.
    bool m_reloading { false };
};
