#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

class UserModel;

// A question of a game's Q&A, or one of its answers: each list reads the keys it needs.
class QuestionModel : public BaseModel {
public:
    static std::shared_ptr<QuestionModel> modelWithDict(const Fnd::Json& dict);
    static std::span<const ModelProperty<QuestionModel>> properties();

    // Lines a question text takes at a width in bold 16: the fitted height over the system
    // face's own line height, truncated (a CJK line is taller than that and still counts 1).
    static std::int32_t lineCount(const Fnd::Str& text, double width);

    std::int32_t aid { 0 };
    std::int32_t uid { 0 };
    std::int32_t qid { 0 };
    std::int32_t verify_status { 0 };
    std::int32_t a_count { 0 };
    std::int32_t like_count { 0 };
    std::int32_t me_like { 0 }; // 1 liked by the current user
    Fnd::Str content;
    Fnd::Json answerlist { Fnd::Json::missing() }; // answers as dictionaries; the first one's "content" previews
    std::int32_t add_time { 0 }; // Unix seconds
    std::int32_t game_type { 0 };
    std::int32_t reward_integral { 0 };
    Fnd::Str gamename;
    Fnd::Str gameicon;
    Fnd::Str gameid;
    std::int32_t question_count { 0 };
    std::shared_ptr<UserModel> community_info;
    // Lines the question takes in its row, set by the list that builds the record.
    std::int32_t question_line { 0 };

private:
    Fnd::Json m_communityInfo { Fnd::Json::missing() };
};
