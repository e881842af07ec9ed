#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/ui/IndexPath.h"

#include <functional>
#include <memory>

class LevelView;
class QuestionModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// An answer of the question detail: the author's avatar, nickname and level, the answer text,
// its date and the like button with its count. A like runs `zanClick` only while the answer
// is not liked.
class AskQuestionCell1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(AskQuestionCell1, BaseTableViewCell)

    void initSubview() override;

    void setQuestionModel(const std::shared_ptr<QuestionModel>& model);
    void setIndexPath(const UI::IndexPath& value) { indexPath = value; }
    void setHeadClick(std::function<void()> block) { headClick = std::move(block); }
    void setZanClick(std::function<void(const std::shared_ptr<QuestionModel>&, const UI::IndexPath&)> block) { zanClick = std::move(block); }
    void to_userCenter();
    void zanAnswer();

    // The height an answer's text takes in the row (system 14, line spacing 2, at W - 75).
    static double answerHeight(const QuestionModel& model);

    std::shared_ptr<QuestionModel> questionModel;
    UI::IndexPath indexPath;
    std::function<void()> headClick;
    std::function<void(const std::shared_ptr<QuestionModel>&, const UI::IndexPath&)> zanClick;

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::Label> ansLab;
    std::shared_ptr<UI::Label> dateLab;
    std::shared_ptr<UI::Button> zanBtn;
    std::shared_ptr<UI::Label> zanLab;
};
