/*
 * Lists the reply keys for the several message shapes that share one record, so a given reply
 * normally fills just some of the members.
 */
#include "kernel/models/MsgModel.h"

std::span<const ModelProperty<MsgModel>> MsgModel::properties()
{
    // The keys "title" and "msg" are separate from "msgtitle" and "msgcontent", and none stands in
    // for another. Rows whose member is Json keep the value as received, so readers must convert
    // it themselves.
    static const ModelProperty<MsgModel> table[] = {
        { "logtime", &MsgModel::logtime },
        { "mid", &MsgModel::mid, "id" },
        { "message_type", &MsgModel::message_type },
        { "uid", &MsgModel::uid },
        { "cancopy", &MsgModel::cancopy },
        { "read", &MsgModel::read },
        { "gameid", &MsgModel::gameid },
        { "msgtitle", &MsgModel::msgtitle },
        { "msgcontent", &MsgModel::msgcontent },
        { "jump", &MsgModel::jump },
        { "jump_title", &MsgModel::jump_title },
        { "title", &MsgModel::title },
        { "msg", &MsgModel::msg },
        { "isExpand", &MsgModel::isExpand },
        { "add_time", &MsgModel::add_time },
        { "touid", &MsgModel::touid },
        { "qid", &MsgModel::qid },
        { "cid", &MsgModel::cid },
        { "rid", &MsgModel::rid },
        { "type", &MsgModel::type },
        { "content", &MsgModel::content },
        { "community_info", &MsgModel::community_info },
    };
    return table;
}
