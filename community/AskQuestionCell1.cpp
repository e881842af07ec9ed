/*
 * Shows one answer as a row whose height follows its text. setQuestionModel measures the nickname
 * and the text, then places the level badge, date and like button from the results, so frames are
 * set from top to bottom. Taps are only passed on through the two callbacks: the cell changes
 * neither the like state nor the count, and shows a new state when the model is set again.
 */
#include "community/AskQuestionCell1.h"

#include "screenparts/comments/LevelView.h"
#include "community/QuestionModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <string>

UI_REGISTER_CLASS(AskQuestionCell1)

void AskQuestionCell1::initSubview()
{
    const double width = UI::Screen::main().width();
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    // Both tap handlers below are held by views that the cell owns, so they capture it weakly to
    // avoid a cycle.
    std::weak_ptr<AskQuestionCell1> weakSelf = sharedAs<AskQuestionCell1>();
    headImg = UI::ImageView::make({ 15, 15, 35, 35 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, 17.5);
    headImg->setUserInteractionEnabled(true);
    headImg->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->to_userCenter();
    }));
    contentView()->addSubview(headImg);
    titleLab = DetailViews::label(contentView().get(), { 60, 15, 60, 20 }, "", Gfx::Font::boldSystem(13), 0x333333);
    levelView = LevelView::make({ 120, 15, 43.2, 20 });
    contentView()->addSubview(levelView);
    ansLab = DetailViews::label(contentView().get(), { 60, 45, width - 75, 35 }, "", Gfx::Font::system(14), 0x232323);
    ansLab->setNumberOfLines(0);
    dateLab = DetailViews::label(contentView().get(), { 60, 85, 100, 20 }, "", Gfx::Font::system(13), 0x999999);
    zanBtn = UI::Button::make({ width - 45, 85, 20, 20 });
    zanBtn->setImage(UI::Image::named("qoa_home_zan"));
    zanBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->zanAnswer();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(zanBtn);
    zanLab = DetailViews::label(contentView().get(), {}, "", Gfx::Font::system(10), 0x999999);
}

// Font, line spacing and width must match those used for ansLab in setQuestionModel. Otherwise the
// row height built on this result no longer fits the drawn text.
double AskQuestionCell1::answerHeight(const QuestionModel& model)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(model.content.utf8()), Gfx::Font::system(14), UI::Screen::main().width() - 75, 0, 2).height;
}

void AskQuestionCell1::setQuestionModel(const std::shared_ptr<QuestionModel>& model)
{
    questionModel = model;
    if (!model)
        return;
    const double width = UI::Screen::main().width();
    const auto& user = model->community_info;
    headImg->setImageWithURL(user ? user->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));
    const Fnd::Str nickname = user ? user->user_nickname : Fnd::Str();
    // The nickname is measured at size 14 but drawn at 13, which makes the label slightly wider
    // than its text. The level badge starts where that width ends.
    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(nickname.utf8()), Gfx::Font::boldSystem(14), width - 214, 0, 0).width;
    titleLab->setText(nickname);
    titleLab->setFrame({ 60, 15, nameWidth, 20 });
    levelView->setFrame({ titleLab->frame().maxX(), 15, 43.2, 20 });
    levelView->setLevel(user ? user->user_level : 0);

    const double height = answerHeight(*model);
    ansLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(14), model->content));
    ansLab->setFrame({ 60, titleLab->frame().maxY() + 10, width - 75, height });
    dateLab->setFrame({ 60, ansLab->frame().maxY() + 10, 100, 20 });
    dateLab->setText(ToolClass::getDateFromTimestamp(model->add_time, "MM月dd日"));

    const double y = ansLab->frame().maxY() + 10;
    if (model->like_count != 0) {
        const std::string count = std::to_string(model->like_count);
        const double countWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(count), Gfx::Font::system(10), 100, 0, 0).width;
        zanLab->setHidden(false);
        zanLab->setText(count);
        // The count ends 20 from the right edge and the button sits 5 to its left. With a width of
        // 375 and a count 12 wide, the count starts at 343 and the button at 318. The button reads
        // the label's frame, so the label is placed first.
        zanLab->setFrame({ width - countWidth - 20, y, countWidth, 20 });
        zanBtn->setFrame({ zanLab->frame().minX() - 25, y, 20, 20 });
    } else {
        zanLab->setHidden(true);
        // Without a count the button moves right, to 330 on a width of 375, and the hidden label
        // keeps its old text and frame.
        zanBtn->setFrame({ width - 45, y, 20, 20 });
    }
    // Rows are reused, so colour and picture are set for both states.
    const bool liked = model->me_like == 1;
    zanLab->setTextColor(ToolClass::colorWithHex(liked ? 0x288DFF : 0x999999));
    zanBtn->setImage(UI::Image::named(liked ? "qoa_home_zanColor" : "qoa_home_zan"));
}

void AskQuestionCell1::to_userCenter()
{
    if (headClick)
        headClick();
}

void AskQuestionCell1::zanAnswer()
{
    // Any me_like other than 0 stops the tap, while the highlight above needs exactly 1.
    if (!questionModel || questionModel->me_like != 0)
        return;
    // The stored path goes along with the model so that the receiver can reload just this row. It
    // has to be set whenever the cell is given to another row.
    if (zanClick)
        zanClick(questionModel, indexPath);
}
