#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <functional>
#include <memory>

class QuestionModel;

namespace UI {
class ImageView;
class Label;
}

// A question of a game's Q&A list: the asker's avatar, the question (one or two lines by its
// `question_line`), the first answer or the no-answer text, and the answer count.
class AskQuestionCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(AskQuestionCell, BaseTableViewCell)

    void initSubview() override;

    void setQuestionModel(const std::shared_ptr<QuestionModel>& model);
    void setHeadClick(std::function<void(const std::shared_ptr<QuestionModel>&)> block) { headClick = std::move(block); }
    void to_homePage();

    // The row height for a question: 100 / 110 without answers, 122 / 132 with them (one line / more).
    static double heightFor(const QuestionModel& model);
    // Whether the question's "answerlist" holds an answer.
    static bool hasAnswers(const QuestionModel& model);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> quesLab;
    std::shared_ptr<UI::Label> ansLab;
    std::shared_ptr<UI::Label> countLab;
    std::shared_ptr<QuestionModel> questionModel;
    std::function<void(const std::shared_ptr<QuestionModel>&)> headClick;
};
