/*
 * Lays out a trial-play row and fills it from a TrialModel. initSubview creates the picture and
 * the two labels that setTrialModel writes to, so it has to run first. Later models replace the
 * contents of those same views.
 */
#include "screenparts/lists/TaskCenterCell1.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "kernel/models/TrialModel.h"

UI_REGISTER_CLASS(TaskCenterCell1)

void TaskCenterCell1::initSubview()
{
    const double width = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::clear());
    contentView()->setBackgroundColor(Gfx::Color::clear());
    setSelectionStyle(UI::TableViewCellSelectionStyle::None);

    auto card = DetailViews::box(contentView().get(), { 15, 0, width - 30, 95 }, 0xFFFFFF);
    // The panel is 5 points shorter than the card, which leaves a white strip at the bottom, and
    // 10 points narrower on either side.
    auto panel = DetailViews::box(card.get(), { 10, 0, width - 50, 90 }, 0xF5F5F5);
    m_iconImg = DetailViews::picture(panel.get(), { 37, 15, 60, 60 }, nullptr);
    DetailViews::round(*m_iconImg, 4);
    // 37 + 60 + 10 puts both texts at x 107 within the panel.
    const double textX = m_iconImg->frame().maxX() + 10;
    m_titleLab = DetailViews::label(panel.get(), { textX, 25, width - 150, 13 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    m_rewardLab = DetailViews::label(panel.get(), { textX, 25 + 13 + 12, width - 150, 16 }, Fnd::Str(), Gfx::Font::boldSystem(15),
        0x232323);
}

void TaskCenterCell1::setTrialModel(const std::shared_ptr<TrialModel>& model)
{
    trialModel = model;
    // A null model is stored, but the views keep what they showed before.
    if (!model)
        return;
    m_iconImg->setImageWithURL(model->gameicon.utf8(), UI::Image::named("bt_place_head"));
    m_titleLab->setText(Fnd::Str("试玩《" + DetailTexts::converted(model->gamename) + "》"));
    const std::string inner = DetailTexts::userCenter(123) + std::to_string(model->total) + DetailTexts::userCenter(89);
    const std::string line = "最高" + inner + "/每人";
    // The red range starts at 2, just after "最高", and is as long as the inner text, so "/每人" stays
    // outside it. The length is counted with Text16 because the byte count of a UTF-8 string would
    // be too large: a Chinese character takes three bytes there.
    m_rewardLab->setAttributedText(
        ToolClass::labelColor(Fnd::Str(line), ToolClass::colorWithHex(0xFF0000), Fnd::Text16::length(inner), 2));
}
