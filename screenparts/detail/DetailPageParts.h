#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class ActModel;
class BaseVC;
class CommentModel;
class CommentWriterDelegate;
class GameModel;
class GiftModel;
class SendReplyView;

namespace UI {
class ImageView;
class WebView;
class Label;
class View;
class ViewController;
}

// What the game detail pages (the page of every game type and the per-type pages) do alike:
// the screens their tabs open, the collect requests, the write-a-comment screen and the reply
// bar of a comment. Never instantiated.
class DetailPageParts {
public:
    DetailPageParts() = delete;

    // A text-table entry as the table has it, or the fallback past the table's end.
    static Fnd::Str gameDetailText(std::size_t index, const char* fallback);
    static Fnd::Str homeText(std::size_t index, const char* fallback);

    static bool replyOk(const Fnd::Json& reply);
    static Fnd::Str replyMsg(const Fnd::Json& reply);
    // A toast of the text in the interface's script.
    static void toast(const Fnd::Str& text);

    // Pushes on the page's navigation controller (nothing without one).
    static void push(UI::ViewController& page, const std::shared_ptr<UI::ViewController>& screen, bool animated = true);
    static void toIntroduceDiscount(UI::ViewController& page);
    static void toActDetail(UI::ViewController& page, const std::shared_ptr<ActModel>& act);
    static void toGameVochers(UI::ViewController& page, const Fnd::Str& gameid);
    // The trial's "tid" read as an integer.
    static void toTrialDetail(UI::ViewController& page, const Fnd::Json& trialInfo);
    static void toGiftDetail(UI::ViewController& page, const std::shared_ptr<GiftModel>& gift);
    static void toAsk(UI::ViewController& page, const Fnd::Str& gameid);
    // The user's gifts in the user centre; the login flow when nobody is logged in.
    static void toMyGift(BaseVC& page);
    // type 1: the comment's writer; otherwise its addressee.
    static void toCommentIncome(UI::ViewController& page, const std::shared_ptr<CommentModel>& comment, std::int32_t type);
    static void toCommentDetail(UI::ViewController& page, const std::shared_ptr<CommentModel>& comment, std::int32_t move);
    // The write screen in a navigation controller, presented full screen; the login flow when
    // nobody is logged in.
    static void writeComment(BaseVC& page, const GameModel& game, const std::shared_ptr<CommentWriterDelegate>& delegate);

    // The game's install link (`game_download_url`) in a hidden web view on the page, with the
    // download view over the navigation controller's view; a link that is not an accepted
    // install link is refused with a log line and nothing shows (null).
    static std::shared_ptr<UI::WebView> installGame(UI::ViewController& page, const std::shared_ptr<GameModel>& game, const Gfx::Rect& frame);

    // The collect button's icon and label for the state.
    static void showCollected(UI::ImageView* image, UI::Label* label, bool collected);
    // "game_favorite" (type 1 silent, 2 with the toast) or "game_favorite_cancel" for the
    // game. On "ok" the record's `is_favorite` follows, `shown` runs with the new state and the
    // toast of the change shows; another state shows "msg" (the silent collect of type 1
    // nothing: the game may be collected already); "no_login" opens the login flow.
    // Nothing happens once the page is gone.
    static void sendCollect(BaseVC& page, const std::shared_ptr<GameModel>& game, bool collect, int type,
        std::function<void(bool collected)> shown);

    // Shows the reply bar for the comment over the host view (made on first use, kept in
    // `bar`), with the keyboard. A posted reply goes first in the comment's `reply_list`, then
    // `replied` runs with the comment (while it still exists).
    static void showReplyBar(UI::View& host, std::shared_ptr<SendReplyView>& bar, const std::shared_ptr<CommentModel>& comment,
        std::function<void(const std::shared_ptr<CommentModel>&)> replied);
};
