#pragma once

#include "core/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class UserModel;

// One comment on a game, or one reply to a comment (the entries of `reply_list` are read
// the same way). The writer and the addressee come as "community_info" and
// "to_community_info" dictionaries and are kept as user records.
class CommentModel : public BaseModel {
public:
    static std::shared_ptr<CommentModel> modelWithDict(const Fnd::Json& dict);
    static std::span<const ModelProperty<CommentModel>> properties();

    Fnd::Str cid;
    // The writer and the user answered.
    std::int32_t uid { 0 };
    std::int32_t touid { 0 };
    Fnd::Str content;
    Fnd::Json pics { Fnd::Json::missing() };
    Fnd::Json reply_list { Fnd::Json::missing() };
    std::int32_t reply_count { 0 };
    std::int32_t like_count { 0 };
    // Not 0: liked by the current user.
    std::int32_t me_like { 0 };
    Fnd::Str time;
    std::shared_ptr<UserModel> community_info;
    std::shared_ptr<UserModel> to_community_info;
    // The row height that the list showing the comment stores here.
    std::optional<double> cellHeight;

private:
    Fnd::Json m_communityInfo { Fnd::Json::missing() };
    Fnd::Json m_toCommunityInfo { Fnd::Json::missing() };
};
