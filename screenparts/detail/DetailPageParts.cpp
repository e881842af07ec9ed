/*
 * Shared actions of game detail pages, all static and keeping no state: the page, the record and
 * any view to change come in as arguments. Most of the navigation helpers build a screen and hand
 * it to push, which copes with a null screen or a missing navigation controller. Actions that need
 * a user check the login first and start the login flow instead. The collect request and the reply
 * bar finish later in callbacks, which hold weak pointers and do nothing once their page or
 * comment is gone.
 */
#include "screenparts/detail/DetailPageParts.h"

#include "kernel/models/ActModel.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/screens/GameGuideVC.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/DownView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace {

// An empty text counts as no entry, so a blank table entry gives the fallback as well.
Fnd::Str orFallback(std::string text, const char* fallback) { return Fnd::Str(text.empty() ? std::string(fallback) : text); }

}

Fnd::Str DetailPageParts::gameDetailText(std::size_t index, const char* fallback)
{
    return orFallback(DetailTexts::gameDetail(index), fallback);
}

Fnd::Str DetailPageParts::homeText(std::size_t index, const char* fallback) { return orFallback(DetailTexts::home(index), fallback); }

// The type is tested first, so a reply whose state is absent or not text counts as a failure.
bool DetailPageParts::replyOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

Fnd::Str DetailPageParts::replyMsg(const Fnd::Json& reply) { return Fnd::Str(ToolClass::dataChangeString(reply["msg"])); }

void DetailPageParts::toast(const Fnd::Str& text) { ToolClass::showMessage(Fnd::Str(DetailTexts::converted(text))); }

void DetailPageParts::push(UI::ViewController& page, const std::shared_ptr<UI::ViewController>& screen, bool animated)
{
    // Callers pass the result of MAKE_SCREEN straight in, so a null screen has to be accepted
    // here.
    if (!screen)
        return;
    if (auto navigation = page.navigationController())
        navigation->pushViewController(screen, animated);
}

void DetailPageParts::toIntroduceDiscount(UI::ViewController& page) { push(page, GameGuideVC::make()); }

void DetailPageParts::toActDetail(UI::ViewController& page, const std::shared_ptr<ActModel>& act)
{
    if (!act)
        return;
    auto web = QJWebVC::make();
    web->webURL = act->url;
    push(page, web);
}

void DetailPageParts::toGameVochers(UI::ViewController& page, const Fnd::Str& gameid)
{
    push(page, MAKE_SCREEN(coupons, gameid));
}

void DetailPageParts::toTrialDetail(UI::ViewController& page, const Fnd::Json& trialInfo)
{
    push(page, MAKE_SCREEN(trialDetail, trialInfo["tid"].intValue()));
}

void DetailPageParts::toGiftDetail(UI::ViewController& page, const std::shared_ptr<GiftModel>& gift)
{
    push(page, MAKE_SCREEN(giftDetail, gift));
}

void DetailPageParts::toAsk(UI::ViewController& page, const Fnd::Str& gameid)
{
    push(page, MAKE_SCREEN(askQuestion, gameid));
}

void DetailPageParts::toMyGift(BaseVC& page)
{
    // Checked before the screen is built, so without user data only the login flow starts.
    if (!TempData::getuserdata()) {
        page.to_login();
        return;
    }
    push(page, MAKE_SCREEN(myInfoCenter, 1));
}

void DetailPageParts::toCommentIncome(UI::ViewController& page, const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (!comment)
        return;
    push(page, MAKE_SCREEN(userHomepage, type == 1 ? comment->uid : comment->touid));
}

void DetailPageParts::toCommentDetail(UI::ViewController& page, const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (!comment)
        return;
    push(page, MAKE_SCREEN(commentDetail, comment->cid, move));
}

void DetailPageParts::writeComment(BaseVC& page, const GameModel& game, const std::shared_ptr<CommentWriterDelegate>& delegate)
{
    if (!TempData::getuserdata()) {
        page.to_login();
        return;
    }
    auto write = MAKE_SCREEN(writeComment, game.gamename, game.gameid, delegate);
    // The null check must come before the wrapping: push, which would catch a null screen, is not
    // used for this modal presentation.
    if (!write)
        return;
    auto navigation = BaseNavVC::make(write);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    page.presentViewController(navigation, true);
}

std::shared_ptr<UI::WebView> DetailPageParts::installGame(UI::ViewController& page, const std::shared_ptr<GameModel>& game, const Gfx::Rect& frame)
{
    // The game must not be null, since it is read without a check. The link is tested before any
    // view is added, so a refused one leaves the page unchanged.
    const std::string link = game->game_download_url.utf8();
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log("game detail: install link refused: " + Fnd::Url::parse(link).loggable());
        return nullptr;
    }
    // Only the download view depends on a navigation controller; the web view loads the link and
    // joins the page either way.
    if (auto navigation = page.navigationController())
        navigation->view()->addSubview(DownView::make(navigation->view()->bounds(), game));
    auto web = UI::WebView::make(frame);
    web->loadRequest(link);
    page.view()->addSubview(web);
    return web;
}

void DetailPageParts::showCollected(UI::ImageView* image, UI::Label* label, bool collected)
{
    // Either view may be null, so a page can update just an icon or just a label.
    if (image)
        image->setImage(UI::Image::named(collected ? "qoa_home_collect2" : "qoa_home_collect1"));
    if (label)
        label->setText(collected ? gameDetailText(3, "已收藏") : gameDetailText(5, "收藏"));
}

void DetailPageParts::sendCollect(BaseVC& page, const std::shared_ptr<GameModel>& game, bool collect, int type,
    std::function<void(bool)> shown)
{
    if (!game)
        return;
    // The callbacks hold the page weakly, so a pending request does not keep it alive. The game is
    // held strongly, so its record is still there to update when the reply comes.
    std::weak_ptr<BaseVC> weak = page.sharedAs<BaseVC>();
    auto done = [weak, game, collect, type, shown = std::move(shown)](const Fnd::Json& reply) {
        if (!weak.lock())
            return;
        if (!replyOk(reply)) {
            // The silent collect of a started game says nothing, a game collected already included.
            if (!(collect && type == 1))
                toast(replyMsg(reply));
            return;
        }
        // The record changes before the callback runs, so a callback that reads the game already
        // sees the new state.
        game->is_favorite = collect ? 1 : 0;
        if (shown)
            shown(collect);
        // A successful collect of type 1 passes both branches without a toast, though the callback
        // has run by then.
        if (!collect)
            ToolClass::showMessage(gameDetailText(6, "已取消收藏"));
        else if (type == 2)
            ToolClass::showMessage(gameDetailText(4, "收藏成功！可在“我的”->[我的游戏]处查看"));
    };
    auto login = [weak](const Fnd::Json&) {
        if (auto self = weak.lock())
            self->to_login();
    };
    // The type matters only when collecting; a cancel does not send it. An HTTP error is swallowed
    // by the empty handler, leaving the record and the page's views as they were.
    if (collect)
        GameApi::userCollectGame(game->gameid, type, done, login, [](const HTTPError&) { });
    else
        GameApi::userCancelCollectGame(game->gameid, done, login, [](const HTTPError&) { });
}

void DetailPageParts::showReplyBar(UI::View& host, std::shared_ptr<SendReplyView>& bar, const std::shared_ptr<CommentModel>& comment,
    std::function<void(const std::shared_ptr<CommentModel>&)> replied)
{
    if (!comment)
        return;
    // The caller's pointer is filled on the first call, and later calls reuse that bar. This is
    // why it is shown again and brought to the front each time: it may have been hidden or covered
    // since.
    if (!bar) {
        bar = SendReplyView::make(host.bounds());
        host.addSubview(bar);
    }
    bar->setHidden(false);
    host.bringSubviewToFront(bar);
    bar->setCommentModel(comment);
    if (bar->replyText())
        bar->replyText()->becomeFirstResponder();
    std::weak_ptr<CommentModel> weakComment = comment;
    // Set anew on each call, so a reply goes to the comment of the latest call and not to that of
    // an earlier one. The weak pointer keeps this block from prolonging the comment's life.
    bar->setReplySuccess([weakComment, replied = std::move(replied)](const std::shared_ptr<CommentModel>& reply) {
        auto shown = weakComment.lock();
        if (!shown || !reply)
            return;
        // The new reply first, then the replies the comment had.
        Fnd::Json replies = Fnd::Json::array();
        // With replies [a, b] and a new reply c the list becomes [c, a, b]; when reply_list is not
        // an array, it becomes [c].
        replies.pushBack(reply->keyValues());
        if (shown->reply_list.isArray()) {
            for (std::size_t i = 0; i < shown->reply_list.size(); ++i)
                replies.pushBack(shown->reply_list[i]);
        }
        shown->reply_list = replies;
        if (replied)
            replied(shown);
    });
}
