#pragma once

#include "kernel/models/BaseModel.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <span>

// One message of the message centre: a pushed message or a server message record
// (whose "id" fills mid).
class MsgModel : public BaseModel {
public:
    static std::shared_ptr<MsgModel> make() { return std::make_shared<MsgModel>(); }
    static std::shared_ptr<MsgModel> modelWithDict(const Fnd::Json& dict) { return makeModel<MsgModel>(dict); }
    static std::span<const ModelProperty<MsgModel>> properties();

    std::int32_t logtime { 0 };
    std::int32_t mid { 0 };
    std::int32_t message_type { 0 };
    std::int32_t uid { 0 };
    std::int32_t cancopy { 0 };
    std::int32_t read { 0 };
    Fnd::Str gameid;
    Fnd::Str msgtitle;
    Fnd::Str msgcontent;
    Fnd::Str jump; // compact JSON text of a router jump
    Fnd::Str jump_title;
    // A help entry: its heading, its text and whether it is shown open (1).
    Fnd::Str title;
    Fnd::Str msg;
    std::int32_t isExpand { 0 };
    // A comment interaction: when, who answered whom, on which question, comment or reply,
    // its kind, its text and the replying user's community profile.
    Fnd::Json add_time { Fnd::Json::missing() };
    Fnd::Json touid { Fnd::Json::missing() };
    std::int32_t qid { 0 };
    Fnd::Json cid { Fnd::Json::missing() };
    Fnd::Json rid { Fnd::Json::missing() };
    Fnd::Json type { Fnd::Json::missing() };
    Fnd::Json content { Fnd::Json::missing() };
    Fnd::Json community_info { Fnd::Json::missing() };
};
