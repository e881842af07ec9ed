#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The gift packs of the catalogue (tables gifts and gift_claims of 41-gifts.sql).
class GiftRecords {
public:
    GiftRecords() = delete;

    // The game's packs as the "gameinfo" reply carries them ("cardlist"): a JSON array text,
    // one object per pack in catalogue order, texts for every field but the integers
    // card_type and need_pay_type; "card" holds the code the user claimed ("" when none, and
    // for uid 0, nobody logged in).
    static std::string cardlist(Database&, std::int64_t gameid, std::int64_t uid);
};

}
