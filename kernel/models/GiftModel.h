#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One gift pack of a game (the server calls it a card): a pack that can be claimed, as the
// game record's "cardlist" carries it, or a code the user already received, as the user's
// gift list carries it. "id" fills gid.
class GiftModel : public BaseModel {
public:
    static std::shared_ptr<GiftModel> modelWithDict(const Fnd::Json& dict) { return makeModel<GiftModel>(dict); }
    static std::span<const ModelProperty<GiftModel>> properties();

    // A fresh record with the same fields.
    std::shared_ptr<GiftModel> copy() const { return std::make_shared<GiftModel>(*this); }
    // Codes left: `cardkucun` read as an integer (empty, missing or not a number: 0).
    std::int32_t stock() const;
    // Packs claimed straight from the gift list (card types 1 and 4).
    bool isClaimedFromList() const { return card_type == 1 || card_type == 4; }
    // Recharge gifts (card type 2), listed apart.
    bool isRecharge() const { return card_type == 2; }

    std::int32_t game_type { 0 };
    std::int32_t gettime { 0 };
    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str gameicon;
    Fnd::Str genre_str;
    Fnd::Str cardname;
    Fnd::Str gid;
    Fnd::Str card;
    Fnd::Str cardcountall;
    Fnd::Str cardkucun;
    Fnd::Str cardid;
    Fnd::Str cardusage;
    Fnd::Str youxiaoqi;
    Fnd::Str libaokucun;
    Fnd::Str cardcontent;
    std::int32_t card_type { 0 };
    std::int32_t need_pay_type { 0 };
    Fnd::Str need_pay_begin;
    Fnd::Str need_pay_end;
    Fnd::Str need_pay_total;
    Fnd::Str label;
};
