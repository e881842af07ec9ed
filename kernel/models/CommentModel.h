#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

class UserModel;

// One comment on a game, or one reply to a comment (the entries of `reply_list` are read
// the same way). The writer and the addressee come as "community_info" and
// "to_community_info" dictionaries and are kept as user records. `pics` and `reply_list`
// stay arrays of dictionaries; readers make records of their entries when they need them.
class CommentModel : public BaseModel {
public:
    static std::shared_ptr<CommentModel> modelWithDict(const Fnd::Json& dict);
    // A field-by-field copy, the nested profiles included.
    static std::shared_ptr<CommentModel> modelWithDict(const CommentModel& record);
    static std::span<const ModelProperty<CommentModel>> properties();
    // Every field by its key, the profiles as the dictionaries they came in: what modelWithDict
    // makes the same record of (a reply put into a comment's "reply_list").
    Fnd::Json keyValues() const;
    // {"pics": "ImageModel"}; the mapper does not consult it.
    static const std::map<std::string, std::string>& objectClassInArray();

    Fnd::Str cid;
    Fnd::Str rid;
    Fnd::Str content;
    Fnd::Str release_time; // Unix seconds as decimal text
    std::int32_t like_count { 0 };
    std::int32_t reply_count { 0 };
    std::int32_t reward_integral { 0 };
    // 0 not liked, 1 liked by the current user; 2 marks the view-all line of a reply block.
    std::int32_t me_like { 0 };
    Fnd::Json pics { Fnd::Json::missing() };
    Fnd::Json reply_list { Fnd::Json::missing() };
    std::int32_t touid { 0 };
    std::int32_t uid { 0 };
    Fnd::Str gameid;
    Fnd::Str reply_time; // Unix seconds as decimal text
    std::shared_ptr<UserModel> community_info;
    std::shared_ptr<UserModel> to_community_info;
    std::int32_t game_type { 0 };
    Fnd::Str gamename;
    Fnd::Str gameicon;
    Fnd::Str genre_str;
    std::int32_t view_count { 0 };
    // The row height that the list showing the comment stores here.
    std::optional<double> cellHeight;
    // -1 refused in review.
    std::int32_t verify_status { 0 };
    double comment_income_total { 0 };
    std::int32_t modify_count { 0 };
    Fnd::Str fail_reason;
    std::int32_t vip_level { 0 };

private:
    Fnd::Json m_communityInfo { Fnd::Json::missing() };
    Fnd::Json m_toCommunityInfo { Fnd::Json::missing() };
};
