/*
 * Builds comment records from reply dictionaries or from other records, and turns them back into
 * dictionaries. The property walk fills the plain fields and two raw profile dictionaries;
 * modelWithDict then makes user records of those. The raw dictionaries are kept because keyValues
 * writes them out again.
 */
#include "kernel/models/CommentModel.h"

#include "kernel/models/UserModel.h"

#include <string>
#include <variant>

// The two profile keys fill private dictionaries, not the public user records, which exist only
// after modelWithDict has run its second step.
std::span<const ModelProperty<CommentModel>> CommentModel::properties()
{
    static const ModelProperty<CommentModel> table[] = {
        { "cid", &CommentModel::cid },
        { "rid", &CommentModel::rid },
        { "content", &CommentModel::content },
        { "release_time", &CommentModel::release_time },
        { "like_count", &CommentModel::like_count },
        { "reply_count", &CommentModel::reply_count },
        { "reward_integral", &CommentModel::reward_integral },
        { "me_like", &CommentModel::me_like },
        { "pics", &CommentModel::pics },
        { "reply_list", &CommentModel::reply_list },
        { "touid", &CommentModel::touid },
        { "uid", &CommentModel::uid },
        { "gameid", &CommentModel::gameid },
        { "reply_time", &CommentModel::reply_time },
        { "community_info", &CommentModel::m_communityInfo },
        { "to_community_info", &CommentModel::m_toCommunityInfo },
        { "game_type", &CommentModel::game_type },
        { "gamename", &CommentModel::gamename },
        { "gameicon", &CommentModel::gameicon },
        { "genre_str", &CommentModel::genre_str },
        { "view_count", &CommentModel::view_count },
        { "verify_status", &CommentModel::verify_status },
        { "comment_income_total", &CommentModel::comment_income_total },
        { "modify_count", &CommentModel::modify_count },
        { "fail_reason", &CommentModel::fail_reason },
        { "vip_level", &CommentModel::vip_level },
    };
    return table;
}

const std::map<std::string, std::string>& CommentModel::objectClassInArray()
{
    static const std::map<std::string, std::string> table { { "pics", "ImageModel" } };
    return table;
}

std::shared_ptr<CommentModel> CommentModel::modelWithDict(const Fnd::Json& dict)
{
    auto model = makeModel<CommentModel>(dict);
    // Without this check an absent profile would become a user record with nothing in it; as it
    // is, the pointer stays null and readers can test it.
    if (model->m_communityInfo.isObject())
        model->community_info = UserModel::modelWithDict(model->m_communityInfo);
    if (model->m_toCommunityInfo.isObject())
        model->to_community_info = UserModel::modelWithDict(model->m_toCommunityInfo);
    return model;
}

// Walks the same table as the mapping, so a new table entry is written out with no change here.
// Fields outside the table, such as cellHeight, are left out, and edits made to community_info
// after mapping don't show, since the raw dictionary is what gets written.
Fnd::Json CommentModel::keyValues() const
{
    Fnd::Json dict = Fnd::Json::object();
    for (const auto& property : properties())
        std::visit([&](auto member) { dict.set(std::string(property.jsonKey()), Fnd::Json(this->*member)); }, property.member);
    return dict;
}

std::shared_ptr<CommentModel> CommentModel::modelWithDict(const CommentModel& record)
{
    // The copy constructor shares the profile pointers with the source record, so each non-null
    // one is replaced below by a copy of its own; otherwise a change to one record's profile would
    // show in the other.
    auto model = std::make_shared<CommentModel>(record);
    if (record.community_info)
        model->community_info = std::make_shared<UserModel>(*record.community_info);
    if (record.to_community_info)
        model->to_community_info = std::make_shared<UserModel>(*record.to_community_info);
    return model;
}
