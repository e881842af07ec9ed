#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class QuestionModel;

namespace UI {
class ImageView;
class Label;
}

// A question in the user's invitation and question lists: the game's icon and name, the date,
// the question (one line or two), "查看全部N个回答" and the "去回答" badge that the lists of
// the user's own questions and answers hide.
class UserAskQuestionCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(UserAskQuestionCell, UI::TableViewCell)

    static constexpr const char* reuseIdentifier = "UserAskQuestionCell";

    static std::shared_ptr<UserAskQuestionCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // 142 for a one-line question, 156 otherwise.
    static double rowHeight(std::int32_t questionLine) { return questionLine == 1 ? 142 : 156; }

    const std::shared_ptr<QuestionModel>& quesModel() const { return m_quesModel; }
    void setQuesModel(std::shared_ptr<QuestionModel> model);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> dateLab;
    std::shared_ptr<UI::Label> quesLab;
    std::shared_ptr<UI::Label> countLab;
    std::shared_ptr<UI::Label> ansLab;

private:
    std::shared_ptr<QuestionModel> m_quesModel;
};
