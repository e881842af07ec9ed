/*
 * Shows one asked question as a row: game icon and name, date, question text, answer count and a
 * rounded answer label. The views are created once with starting frames, and setting a model fills
 * them and moves the lower ones to suit the question's height. That height comes from a line count
 * stored in the model beforehand; the cell does not measure the text.
 */
#include "community/UserAskQuestionCell.h"

#include "community/QuestionModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>

std::shared_ptr<UserAskQuestionCell> UserAskQuestionCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<UserAskQuestionCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void UserAskQuestionCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    // The base set-up comes first, as the views below go into contentView. setQuesModel relies on
    // all of them being there.
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double w = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { 15, 20, 32, 32 });
    headImg->layer().setCornerRadius(10);
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(headImg);

    titleLab = UI::Label::make(Gfx::Rect { 56, 20, w - 130, 32 });
    titleLab->setFont(Gfx::Font::boldSystem(14));
    titleLab->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    content.addSubview(titleLab);

    dateLab = UI::Label::make(Gfx::Rect { w - 75, 20, 60, 32 });
    dateLab->setFont(Gfx::Font::system(12));
    dateLab->setTextColor(ToolClass::colorWithHex(0xD6D6D6));
    dateLab->setTextAlignment(Gfx::TextAlignment::Right);
    // This date is only a starting text; setQuesModel replaces it with the question's own.
    dateLab->setText(Fnd::Str("11月11日"));
    content.addSubview(dateLab);

    quesLab = UI::Label::make(Gfx::Rect { 15, 62, w - 30, 18 });
    quesLab->setFont(Gfx::Font::system(16));
    quesLab->setTextColor(ToolClass::colorWithHex(0x232323));
    quesLab->setNumberOfLines(0);
    content.addSubview(quesLab);

    countLab = UI::Label::make(Gfx::Rect { 15, quesLab->frame().maxY() + 10, w - 105, 32 });
    countLab->setFont(Gfx::Font::system(13));
    countLab->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    content.addSubview(countLab);

    ansLab = UI::Label::make(Gfx::Rect { w - 103, quesLab->frame().maxY() + 10, 88, 32 });
    // 16 is half the label's height of 32, so the ends are fully round; the clipping below keeps
    // the background inside that shape.
    ansLab->layer().setCornerRadius(16);
    ansLab->setClipsToBounds(true);
    ansLab->setBackgroundColor(ToolClass::colorWithHex(0xFF8F19).withAlpha(0.08));
    ansLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    ansLab->setTextAlignment(Gfx::TextAlignment::Center);
    ansLab->setFont(Gfx::Font::system(14));
    ansLab->setText(Fnd::Str(DetailTexts::userCenter(463)));
    content.addSubview(ansLab);
}

void UserAskQuestionCell::setQuesModel(std::shared_ptr<QuestionModel> model)
{
    // A null model is stored too, but the views then keep the content of the previous question.
    m_quesModel = std::move(model);
    if (!m_quesModel)
        return;
    const QuestionModel& question = *m_quesModel;
    const double w = UI::Screen::main().width();
    headImg->setImageWithURL(question.gameicon.utf8(), UI::Image::named("bt_place_head"));
    titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(question.gamename)));
    dateLab->setText(Fnd::Str(ToolClass::getDateFromTimestamp(question.add_time, Fnd::Str("MM月dd日"))));

    quesLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(question.content)));
    // Only a count of exactly 1 gives the low frame. Any other value, including the 0 of a model
    // whose question_line was not set, gives 40, so the list must set it before handing the model
    // over. The title ends at 52, so the question starts at 62 and ends at 80 or 102.
    quesLab->setFrame(Gfx::Rect { 15, titleLab->frame().maxY() + 10, w - 30, question.question_line == 1 ? 18.0 : 40.0 });

    // The digits are kept apart from the line because their number is needed below: 12 answers
    // give a size of 2.
    const std::string number = std::to_string(question.a_count);
    const std::string line = DetailTexts::userCenter(447) + number + DetailTexts::userCenter(448);
    countLab->setAttributedText(ToolClass::labelColor(Fnd::Str(line), ToolClass::colorWithHex(0x288DFF), number.size(), 4));
    // Must follow the new question frame: the count starts at 90 under one line and at 112
    // otherwise. Its right edge is w - 105, which stops 2 short of the answer label at w - 103.
    countLab->setFrame(Gfx::Rect { 15, quesLab->frame().maxY() + 10, w - 120, 32 });
    ansLab->setFrame(Gfx::Rect { w - 103, quesLab->frame().maxY() + 10, 88, 32 });
}
