#pragma once

#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>

class ActModel;
class CommentModel;
class GameModel;
class GiftModel;

namespace UI {
struct IndexPath;
}

// The operations the detail page's tab views send to their host, one family for the three
// tabs (BTWelfareTableViewDelegate, BTActScrollDelegate and BTGiftScrollDelegate adopt it
// virtually, so a host adopting all three answers each operation once). Every operation
// does nothing unless the host overrides it: a tab that sends one to a host that does not
// answer it has no effect.
class WelfareScrollDelegate {
public:
    virtual ~WelfareScrollDelegate() = default;

    // Activity rows of games that are not BT games.
    virtual void gameWelfareScroll_toIntroduceDiscount() { }
    virtual void gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>&) { }
    virtual void gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>&) { }
    // The game's "trial_info" dictionary.
    virtual void gameWelfareScroll_toTrialDetail(const Fnd::Json&) { }

    virtual void btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>&) { }
    virtual void btWelfareScroll_toLogin() { }
    virtual void btWelfareScroll_toBindMobile() { }
    virtual void btWelfareScroll_toMyGift() { }
    virtual void btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>&) { }
    virtual void btWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>&) { }
    virtual void btWelfareScroll_toTrialDetail(const Fnd::Json&) { }
    virtual void btWelfareScroll_toCoupon(const std::shared_ptr<GameModel>&) { }
    virtual void btWelfareScroll_openVideo(const std::shared_ptr<GameModel>&) { }
    // The feedback line's two parts and the rebate card's apply button.
    virtual void btWelfareScroll_toGameReplyVC() { }
    virtual void btWelfareScroll_toServiceVC() { }
    virtual void btWelfareScroll_toApplyRebate() { }

    // The welfare tab's comment rows.
    virtual void gameDetailCommentTable_toLogin() { }
    // type 1: the comment's writer (`uid`); otherwise its addressee (`touid`).
    virtual void gameDetailCommentTable_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t /*type*/) { }
    virtual void gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t /*move*/) { }
    virtual void gameDetailCommentTable_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }
};
