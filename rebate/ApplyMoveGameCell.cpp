/*
 * Draws one reward level as a rounded box and works out how tall its table row must be. The views
 * are built once when the cell is created, and setMoveGameModel then fills them again for each
 * level the cell is given. rowHeight and setMoveGameModel test ex_more in the same way, so the row
 * height and the box height have to be changed together.
 */
#include "rebate/ApplyMoveGameCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameModel.h"

#include <utility>

std::shared_ptr<ApplyMoveGameCell> ApplyMoveGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ApplyMoveGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ApplyMoveGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double W = UI::Screen::main().width();
    backView = DetailViews::box(contentView().get(), { 10, 15, W - 20, 75 }, 0xF2F2F2);
    backView->layer().setCornerRadius(5);
    DetailViews::border(*backView, 1, 0xCCCCCC);
    // Ends at W - 83, one point before the pill at W - 82, so a long cost line does not run under
    // it.
    pointLab = DetailViews::label(backView.get(), { 7, 12, W - 90, 25 }, Fnd::Str(), Gfx::Font::boldSystem(14), 0x232323);
    desLab = DetailViews::label(backView.get(), { 7, 43, W - 34, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x999999);
    demandLab = DetailViews::label(backView.get(), { 7, 63, W - 34, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x999999);
    applyLab = DetailViews::label(backView.get(), { W - 82, 12, 55, 25 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(134)))),
        Gfx::Font::system(14), 0x288DFF, Gfx::TextAlignment::Center);
    DetailViews::round(*applyLab, 12.5);
    DetailViews::border(*applyLab, 1, 0x288DFF);
}

// Both heights leave 25 points under the box, which starts at 5: 105 - 5 - 75 and 125 - 5 - 95.
// The extra 20 is the requirement line.
double ApplyMoveGameCell::rowHeight(const MoveGameModel& level) { return level.ex_more == "" ? 105 : 125; }

std::string ApplyMoveGameCell::costText(const MoveGameModel& level)
{
    if (level.c2_more == "")
        return DetailTexts::converted(Fnd::Str("消耗点数：" + level.c1.utf8()));
    return DetailTexts::converted(Fnd::Str("消耗点数：" + level.c1.utf8() + "    " + level.c2_more.utf8()));
}

void ApplyMoveGameCell::setMoveGameModel(std::shared_ptr<MoveGameModel> model)
{
    m_moveGameModel = std::move(model);
    // A null model is stored too, but the labels keep their last texts.
    if (!m_moveGameModel)
        return;
    const MoveGameModel& level = *m_moveGameModel;
    const double W = UI::Screen::main().width();
    pointLab->setText(Fnd::Str(costText(level)));
    desLab->setText(Fnd::Str(DetailTexts::userCenter(123) + "：" + DetailTexts::converted(level.reward_content)));
    // Both branches set the frame and the hidden flag, since a reused cell may come from a level
    // of the other kind. The requirement line spans 63 to 83, which fits the box of 95 and not the
    // one of 75.
    if (level.ex_more == "") {
        backView->setFrame({ 10, 5, W - 20, 75 });
        demandLab->setHidden(true);
    } else {
        backView->setFrame({ 10, 5, W - 20, 95 });
        demandLab->setHidden(false);
        demandLab->setText(Fnd::Str("要求：" + DetailTexts::converted(level.ex_more)));
    }
    const bool able = level.rewark_able == 1;
    DetailViews::border(*applyLab, 1, able ? 0x288DFF : 0xCCCCCC);
    applyLab->setBackgroundColor(ToolClass::colorWithHex(able ? 0xFFFFFF : 0xCCCCCC));
    applyLab->setTextColor(ToolClass::colorWithHex(able ? 0x288DFF : 0xFFFFFF));
}
