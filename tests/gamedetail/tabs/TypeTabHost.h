/*
 * Stands in for the page behind several tabs and turns their delegate calls into strings. All
 * three interfaces append to one list, so a test can compare the full sequence of calls, across
 * tabs too. The prefix tells the source: "comment" for the comment table, "bt" for the BT welfare
 * tab, and the bare operation for the game welfare tab. Records are read without a null check, so
 * callers must pass real ones.
 */
#pragma once

#include "kernel/models/ActModel.h"
#include "kernel/models/CommentModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/GiftModel.h"
#include "gamedetail/tabs/BTWelfareScrollDelegate.h"
#include "gamedetail/tabs/GameDetailCommentTableDelegate.h"
#include "gamedetail/tabs/GameWelfareScrollDelegate.h"

#include <string>
#include <vector>

namespace DetailTabsTests {

// The page side of the per-type pages' tabs and the earlier welfare tab: notes each operation
// with the id or title of the record that comes with it.
class TypeTabHost : public GameDetailCommentTableDelegate, public GameWelfareScrollDelegate, public BTWelfareScrollDelegate {
public:
    void gameDetailCommentTable_toLogin() override { calls.push_back("commentLogin"); }
    void gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move) override
    {
        // Comment 12 with move 1 is noted as "commentDetail:12:1".
        calls.push_back("commentDetail:" + comment->cid.utf8() + ":" + std::to_string(move));
    }
    void gameDetailCommentTable_toCommentIncome(const std::shared_ptr<CommentModel>& record, std::int32_t type) override
    {
        // Type 2 notes the id in touid, other types the one in uid. With uid 5 and touid 7, type 2
        // gives "commentIncome:7:2" and type 1 "commentIncome:5:1".
        calls.push_back("commentIncome:" + std::to_string(type == 2 ? record->touid : record->uid) + ":" + std::to_string(type));
    }
    void gameWelfareScroll_toIntroduceDiscount() override { calls.push_back("toIntroduceDiscount"); }
    void gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override { calls.push_back("toActDetail:" + act->title.utf8()); }
    void gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>& game) override
    {
        calls.push_back("toGameVochers:" + game->gameid.utf8());
    }
    // The whole object is dumped, so an expected string has to match the dump's key order and
    // spacing.
    void gameWelfareScroll_toTrialDetail(const Fnd::Json& trial) override { calls.push_back("toTrialDetail:" + trial.dump()); }
    void gameWelfareScroll_toMyGift(const std::shared_ptr<GameModel>& game) override { calls.push_back("toMyGift:" + game->gameid.utf8()); }
    void gameWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>& game) override
    {
        calls.push_back("toGameDetail:" + game->gameid.utf8());
    }
    void btWelfareScroll_toTrialDetail(const Fnd::Json& trial) override { calls.push_back("btTrialDetail:" + trial.dump()); }
    void btWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>& game) override
    {
        calls.push_back("btGameDetail:" + game->gameid.utf8());
    }
    void btWelfareScroll_toApplyRebate() override { calls.push_back("btApplyRebate"); }

    // Grows in call order and is not emptied here; a test that wants a fresh start clears it or
    // makes a new host.
    std::vector<std::string> calls;
};

}
