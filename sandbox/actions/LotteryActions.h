#pragma once

#include "sandbox/Forward.h"

#include <cstdint>

namespace Sandbox {

// The points lucky wheel (data/65-lottery.sql): "community_lottery_page" (the wheel picture,
// the latest winners, the balance), "community_lottery_do" (10 points a draw, at most 10 draws
// a sandbox day, 11 for a member; the prize handed over at once) and "user_lottery_record".
void registerLotteryActions(HandlerTable&);

class LotteryActions {
public:
    LotteryActions() = delete;

    // Queues the sector of a coming draw of the user (uid 0: of anybody's).
    static void queueDraw(Server&, std::int64_t uid, std::int64_t rewardId);
    // Records `draws` draws of the user today (prize "thanks"), as if made already.
    static void useUpToday(Server&, std::int64_t uid, std::int64_t draws);
};

}
