#pragma once

#include "kernel/base/BaseVC.h"
#include "gamedetail/tabs/WelfareScrollDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/comments/CommentWriterDelegate.h"

#include <array>
#include <cstdint>
#include <memory>

class BaseScrollView;
class GameHeadView;
class GameModel;
class NavView;
class SendReplyView;

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// What the game detail pages share (the page of every game type and the per-type pages): the
// game, the outer scroll over a pager of three tab pages with its tab row, the bottom bar's
// collect and write buttons, the reply bar and the screens the tab pages open.
class DetailPageVC : public BaseVC,
                     public UI::ScrollViewDelegate,
                     public virtual WelfareScrollDelegate,
                     public CommentWriterDelegate {
public:
    UI_OBJECT_IDENTITY(DetailPageVC, BaseVC)

    ~DetailPageVC() override;

    // Set by the opener before the view loads.
    Fnd::Str gameid;
    void setGameid(const Fnd::Str& value) { gameid = value; }

    // The pager coming to rest on page 0, 1 or 2 activates that tab.
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(UI::ScrollView&) override;

    // Collect: un-collects a collected game at once, else collects it with the toast.
    void gameCollect();
    // type 1 silent, 2 with the toast.
    void collectGame(int type);
    void cancelCollectGame();
    void to_writeComment();
    void to_ask();
    // The reply bar for a comment of the page's comment list, at its row.
    void addReplyView(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index);

    void gameWelfareScroll_toIntroduceDiscount() override;
    void gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>& game) override;
    void gameWelfareScroll_toTrialDetail(const Fnd::Json& trialInfo) override;
    void gameDetailCommentTable_toLogin() override;
    void gameDetailCommentTable_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type) override;
    void gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move) override;
    void gameDetailCommentTable_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) override;

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<BaseScrollView> mainScroll;
    std::shared_ptr<UI::ScrollView> subMainScroll;
    std::shared_ptr<GameHeadView> headView;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::View> orangeLine;
    std::shared_ptr<SendReplyView> sendReplyView;
    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::Button> downBtn;
    std::shared_ptr<UI::Button> writebtn;
    std::shared_ptr<UI::Button> collectBtn;
    std::shared_ptr<UI::ImageView> collectImg;
    std::shared_ptr<UI::Label> collectLab;

protected:
    // The outer scroll (of that background, without an indicator) on the page's view and in
    // it the pager of three pages; the page is the delegate of both.
    void makeScrolls(const Gfx::Color& background);
    // The see-through bar over the page (status bar plus 44 points) with its back button;
    // its download-manager button hidden.
    void makeNavView();
    // The tab row `btnView` at `top` in the outer scroll: white, `height` high, three buttons
    // (W − 40) / 3 wide and 40 high from x = 20 at `buttonY` that scroll the pager to their
    // pages, a hairline at its foot and the underline `orangeLine` (0x288DFF) at `underline`.
    std::array<std::shared_ptr<UI::Button>, 3> makeTabRow(
        double top, double height, double buttonY, const std::array<Fnd::Str, 3>& titles, const Gfx::Rect& underline);
    // "gameinfo" for `gameid`: the reply goes to infoArrived; "no_login" calls infoNotLoaded and
    // opens the login flow; a transport failure calls infoNotLoaded. Nothing once the page is
    // gone.
    void requestInfo();
    virtual void infoArrived(const Fnd::Json& reply) = 0;
    virtual void infoNotLoaded() { }
    // Scrolls the pager to the page, animated (the tab buttons' action).
    void scrollToPage(int page);
    // Marks the tab and prepares its page once the pager stands on it.
    virtual void activateTab(int index) = 0;
    // A posted reply is first in the comment's replies: the page's list shows it at the row.
    virtual void replyPosted(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) = 0;
    void setCollected(bool collected);
    void pushScreen(const std::shared_ptr<UI::ViewController>& screen, bool animated = true);
    // The login gate: true with somebody logged in; otherwise the login flow opens.
    bool passesLoginGate();
};
