/*
 * Shows one question as a list row whose labels are stacked from top to bottom. initSubview
 * creates the views with provisional frames, and setQuestionModel then places each label from the
 * bottom edge of the one above, so its steps must stay in order. heightFor repeats the sums of
 * that layout as constants for use without a cell, and both rely on hasAnswers.
 */
#include "community/AskQuestionCell.h"

#include "community/QuestionModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <string>

UI_REGISTER_CLASS(AskQuestionCell)

void AskQuestionCell::initSubview()
{
    const double width = UI::Screen::main().width();
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    headImg = UI::ImageView::make({ 15, 20, 30, 30 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, 15);
    headImg->setUserInteractionEnabled(true);
    // The avatar holds the recognizer and the cell holds the avatar, so a strong capture here
    // would form a cycle and keep the cell alive.
    std::weak_ptr<AskQuestionCell> weakSelf = sharedAs<AskQuestionCell>();
    headImg->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->to_homePage();
    }));
    contentView()->addSubview(headImg);
    quesLab = DetailViews::label(contentView().get(), { 56, 20, width - 71, 40 }, "", Gfx::Font::boldSystem(16), 0x232323);
    quesLab->setNumberOfLines(0);
    ansLab = DetailViews::label(contentView().get(), { 56, 70, width - 71, 14 }, "", Gfx::Font::system(14), 0x9B9B9B);
    countLab = DetailViews::label(contentView().get(), { 15, 94, width - 30, 13 }, "", Gfx::Font::system(13), 0x232323,
        Gfx::TextAlignment::Right);
}

// The type is tested before the size, so a reply whose answer list is something other than an
// array counts as no answers.
bool AskQuestionCell::hasAnswers(const QuestionModel& model) { return model.answerlist.isArray() && model.answerlist.size() > 0; }

double AskQuestionCell::heightFor(const QuestionModel& model)
{
    // With one line and answers, the question ends at 50, the answer at 74 and the count at 97,
    // and 122 leaves 25 below. More lines move everything down by 10, which gives 132. Change
    // these numbers together with the frames in setQuestionModel.
    const bool oneLine = model.question_line == 1;
    if (hasAnswers(model))
        return oneLine ? 122 : 132;
    return oneLine ? 100 : 110;
}

void AskQuestionCell::setQuestionModel(const std::shared_ptr<QuestionModel>& model)
{
    questionModel = model;
    if (!model)
        return;
    const double width = UI::Screen::main().width();
    // A question without author data gives an empty address, next to the placeholder picture.
    const std::string icon = model->community_info ? model->community_info->user_icon.utf8() : std::string();
    headImg->setImageWithURL(icon, UI::Image::named("bt_head_color"));
    quesLab->setFrame({ 56, 20, width - 71, model->question_line == 1 ? 30.0 : 40.0 });
    quesLab->setText(DetailTexts::converted(model->content));
    ansLab->setFrame({ 56, quesLab->frame().maxY() + 10, width - 71, 14 });
    // This test also guards the read of element 0 below.
    if (hasAnswers(*model)) {
        ansLab->setText(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(model->answerlist[0]["content"]))));
        // The number shown is the question's own a_count, not the size of the answer list.
        const std::string count = std::to_string(model->a_count);
        countLab->setHidden(false);
        countLab->setAttributedText(ToolClass::labelColor(Fnd::Str(DetailTexts::userCenter(447) + count + DetailTexts::userCenter(448)),
            ToolClass::colorWithHex(0x288DFF), Fnd::Text16::length(count), 4));
        countLab->setFrame({ 15, ansLab->frame().maxY() + 10, width - 30, 13 });
    } else {
        // A reused row may still show the count of an earlier question, so it is hidden here and
        // shown again in the other branch.
        countLab->setHidden(true);
        ansLab->setText(DetailTexts::userCenter(446));
    }
}

void AskQuestionCell::to_homePage()
{
    if (headClick)
        headClick(questionModel);
}
