/*
 * Builds the shared skeleton of a game detail page and routes what its tabs and bottom bar ask
 * for. An outer scroll holds a tab row and a horizontal pager; tab taps and swipes both end in
 * activateTab, which a subclass supplies. The game id is enough to request the info, and the reply
 * goes to infoArrived; until gameModel is set, actions either do nothing or fall back on that id.
 * Navigation, collecting and replying are handed to DetailPageParts, with results coming back
 * through callbacks that hold the page weakly.
 */
#include "gamedetail/DetailPageVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseScrollView.h"
#include "kernel/base/NavView.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/DetailPageParts.h"
#include "gamedetail/GameHeadView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

DetailPageVC::~DetailPageVC() = default;

// Must run before makeTabRow and scrollToPage, which use mainScroll and subMainScroll without
// checking them. Both scrolls are created with empty frames, so their size has to be set
// afterwards.
void DetailPageVC::makeScrolls(const Gfx::Color& background)
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    mainScroll = BaseScrollView::make(Gfx::Rect {});
    mainScroll->setDelegate(weak);
    mainScroll->setBackgroundColor(background);
    mainScroll->setShowsVerticalScrollIndicator(false);
    view()->addSubview(mainScroll);

    subMainScroll = UI::ScrollView::make(Gfx::Rect {});
    subMainScroll->setDelegate(weak);
    subMainScroll->setPagingEnabled(true);
    subMainScroll->setShowsHorizontalScrollIndicator(false);
    // The zero height leaves the pager no vertical range, so up and down movement belongs to the
    // outer scroll. On a 375 point screen the content is 1125 wide, three full pages.
    subMainScroll->setContentSize({ 3 * UI::Screen::main().width(), 0 });
    mainScroll->addSubview(subMainScroll);
}

// Call it after makeScrolls: a subview added later lies on top, and the bar has to stay above the
// outer scroll.
void DetailPageVC::makeNavView()
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    navView = NavView::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), UI::Screen::main().statusBarHeight() + 44 });
    // Only the background is transparent; the bar's alpha is untouched, so the back button stays
    // visible.
    navView->setBackgroundColor(Gfx::Color::whiteColor().withAlpha(0));
    navView->downBtn()->setHidden(true);
    // The page owns navView and navView owns this closure, so a strong capture would form a cycle
    // and the page would never be freed.
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    view()->addSubview(navView);
}

std::array<std::shared_ptr<UI::Button>, 3> DetailPageVC::makeTabRow(
    double top, double height, double buttonY, const std::array<Fnd::Str, 3>& titles, const Gfx::Rect& underline)
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    btnView = UI::View::make({ 0, top, W, height });
    btnView->setBackgroundColor(Gfx::Color::whiteColor());
    mainScroll->addSubview(btnView);
    // At W = 375 each button is about 111.7 wide, starting at 20, 131.7 and 243.3 and ending at
    // 355, which leaves 20 points on both sides.
    const double w = (W - 40) / 3;
    std::array<std::shared_ptr<UI::Button>, 3> tabs;
    for (int index = 0; index < 3; ++index) {
        auto button = UI::Button::make({ 20 + index * w, buttonY, w, 40 });
        button->setTitle(titles[index]);
        // The index is captured by value, so each button keeps its own page number after the loop
        // ends.
        button->addTarget(weak, [weak, index] {
            if (auto self = weak.lock())
                self->scrollToPage(index);
        }, UI::ControlEventTouchUpInside);
        btnView->addSubview(button);
        tabs[index] = button;
    }
    auto line = UI::View::make({ 0, height - 0.5, W, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    btnView->addSubview(line);
    // Added after the hairline so that it is drawn over it where the two meet. The pointer is kept
    // as a member so that the underline can be moved when the tab changes.
    orangeLine = UI::View::make(underline);
    orangeLine->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    btnView->addSubview(orangeLine);
    return tabs;
}

void DetailPageVC::requestInfo()
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    // The three callbacks are, in order, success, not logged in and transport failure. The request
    // can outlast the page, so each one locks the weak pointer first and drops the answer if the
    // page is gone.
    GameApi::getGameInfo(
        gameid,
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->infoArrived(reply);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock()) {
                // The page settles into its not-loaded state first, before the login flow opens
                // over it.
                self->infoNotLoaded();
                self->to_login();
            }
        },
        [weak](const HTTPError&) {
            if (auto self = weak.lock())
                self->infoNotLoaded();
        });
}

// It doesn't mark the tab itself. The animated move ends in scrollViewDidEndScrollingAnimation,
// and the tab is activated there.
void DetailPageVC::scrollToPage(int page) { subMainScroll->setContentOffset({ page * UI::Screen::main().width(), 0 }, true); }

void DetailPageVC::scrollViewDidEndDecelerating(UI::ScrollView& scroll)
{
    // The page is the delegate of both scrolls, so the outer scroll's vertical stops arrive here
    // too and must not change the tab.
    if (&scroll != subMainScroll.get())
        return;
    // An offset of 750 on a 375 wide screen gives page 2. The cast drops the fraction, so a
    // position between two pages counts as the left one.
    const int page = static_cast<int>(scroll.contentOffset().x / UI::Screen::main().width());
    if (page >= 0 && page <= 2)
        activateTab(page);
}

// A programmatic scroll ends with this call and a swipe with the other one; sharing the handler
// makes a tapped tab and a swiped one behave alike.
void DetailPageVC::scrollViewDidEndScrollingAnimation(UI::ScrollView& scroll) { scrollViewDidEndDecelerating(scroll); }

void DetailPageVC::pushScreen(const std::shared_ptr<UI::ViewController>& screen, bool animated)
{
    DetailPageParts::push(*this, screen, animated);
}

// Callers should stop when this returns false: the login flow has then been started, and the
// action isn't resumed from here.
bool DetailPageVC::passesLoginGate()
{
    if (TempData::getuserdata())
        return true;
    to_login();
    return false;
}

// --- Collect and write

void DetailPageVC::gameCollect()
{
    // Without a loaded game there is no favourite state to toggle, so the tap is ignored.
    if (!gameModel)
        return;
    if (gameModel->is_favorite != 0)
        cancelCollectGame();
    else
        collectGame(2);
}

// Updates the model and the bottom bar together. gameCollect reads is_favorite to choose its
// direction, so the next tap would repeat the same request if only the bar changed.
void DetailPageVC::setCollected(bool collected)
{
    if (gameModel)
        gameModel->is_favorite = collected ? 1 : 0;
    DetailPageParts::showCollected(collectImg.get(), collectLab.get(), collected);
}

void DetailPageVC::collectGame(int type)
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    // Nothing is marked as collected here; the state changes when sendCollect calls back, with the
    // value it reports.
    DetailPageParts::sendCollect(*this, gameModel, true, type, [weak](bool collected) {
        if (auto self = weak.lock())
            self->setCollected(collected);
    });
}

void DetailPageVC::cancelCollectGame()
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    DetailPageParts::sendCollect(*this, gameModel, false, 0, [weak](bool collected) {
        if (auto self = weak.lock())
            self->setCollected(collected);
    });
}

void DetailPageVC::to_writeComment()
{
    if (gameModel)
        DetailPageParts::writeComment(*this, *gameModel, sharedAs<DetailPageVC>());
    else
        passesLoginGate();
}

// The id set by the opener stands in while the model is absent, so asking works before the info
// reply.
void DetailPageVC::to_ask() { DetailPageParts::toAsk(*this, gameModel ? gameModel->gameid : gameid); }

void DetailPageVC::addReplyView(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    std::weak_ptr<DetailPageVC> weak = sharedAs<DetailPageVC>();
    // The row travels inside the closure, so replyPosted gets the row the bar was opened for,
    // whatever the list shows by then.
    DetailPageParts::showReplyBar(*view(), sendReplyView, comment, [weak, index](const std::shared_ptr<CommentModel>& shown) {
        if (auto self = weak.lock())
            self->replyPosted(shown, index);
    });
}

// --- What the tab pages ask

void DetailPageVC::gameWelfareScroll_toIntroduceDiscount() { DetailPageParts::toIntroduceDiscount(*this); }

void DetailPageVC::gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) { DetailPageParts::toActDetail(*this, act); }

// The game passed in is ignored; the page's own model, or else the opener's id, decides which
// vouchers open.
void DetailPageVC::gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>&)
{
    DetailPageParts::toGameVochers(*this, gameModel ? gameModel->gameid : gameid);
}

void DetailPageVC::gameWelfareScroll_toTrialDetail(const Fnd::Json& trialInfo) { DetailPageParts::toTrialDetail(*this, trialInfo); }

void DetailPageVC::gameDetailCommentTable_toLogin() { to_login(); }

void DetailPageVC::gameDetailCommentTable_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    DetailPageParts::toCommentIncome(*this, comment, type);
}

void DetailPageVC::gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    DetailPageParts::toCommentDetail(*this, comment, move);
}

void DetailPageVC::gameDetailCommentTable_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    addReplyView(comment, index);
}
