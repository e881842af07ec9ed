/*
 * Maps a question's JSON keys to fields through one static table and measures how many lines a
 * question takes. The nested user record goes through two steps: the table fills a raw JSON
 * member, then modelWithDict builds the user from it.
 */
#include "community/QuestionModel.h"

#include "kernel/models/UserModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Font.h"
#include "platform/render/FontTable.h"
#include "platform/ui/Label.h"

#include <cmath>

std::span<const ModelProperty<QuestionModel>> QuestionModel::properties()
{
    // Static storage keeps the returned span valid after the call. question_line has no key here,
    // so it stays 0 until a list sets it.
    static const ModelProperty<QuestionModel> table[] = {
        { "aid", &QuestionModel::aid },
        { "uid", &QuestionModel::uid },
        { "qid", &QuestionModel::qid },
        { "verify_status", &QuestionModel::verify_status },
        { "a_count", &QuestionModel::a_count },
        { "like_count", &QuestionModel::like_count },
        { "me_like", &QuestionModel::me_like },
        { "content", &QuestionModel::content },
        { "answerlist", &QuestionModel::answerlist },
        { "add_time", &QuestionModel::add_time },
        { "game_type", &QuestionModel::game_type },
        { "reward_integral", &QuestionModel::reward_integral },
        { "gamename", &QuestionModel::gamename },
        { "gameicon", &QuestionModel::gameicon },
        { "gameid", &QuestionModel::gameid },
        { "question_count", &QuestionModel::question_count },
        { "community_info", &QuestionModel::m_communityInfo },
    };
    return table;
}

std::shared_ptr<QuestionModel> QuestionModel::modelWithDict(const Fnd::Json& dict)
{
    auto model = makeModel<QuestionModel>(dict);
    // With any value but an object, community_info stays null, so readers must check it.
    if (model->m_communityInfo.isObject())
        model->community_info = UserModel::modelWithDict(model->m_communityInfo);
    return model;
}

std::int32_t QuestionModel::lineCount(const Fnd::Str& text, double width)
{
    const Gfx::Font font = Gfx::Font::boldSystem(16);
    auto label = UI::Label::make({ 0, 0, width, 50 });
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setText(ZMChineseConvert::languageAutoConvert(text));
    // The fit gets its own size, so the label's frame height of 50 sets no limit on the result.
    const double height = label->sizeThatFits({ width, 1e7 }).height;
    const double lineHeight = Gfx::FontTable::metricsFor(font).lineHeight();
    return lineHeight > 0 ? static_cast<std::int32_t>(std::trunc(height / lineHeight)) : 0;
}
