/*
 * Draws a centred word with an arrow beside it and switches both between two looks. The cell keeps
 * no state of its own: the list passes the current one to setCellState each time it shows the row.
 */
#include "rebate/ApplyGameLineCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ApplyGameLineCell> ApplyGameLineCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ApplyGameLineCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ApplyGameLineCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double width = UI::Screen::main().width();
    // The word (35 wide) and the arrow (11) make 46 points, so starting 23 left of the middle
    // centres the pair.
    stateLabel = DetailViews::label(contentView().get(), { width / 2 - 23, 0, 35, 35 }, Fnd::Str(""),
        Gfx::Font::system(UI::Screen::fitted(14)), 0x666666);
    // Made without a picture, since setCellState below supplies it. Writing 35.0 keeps the
    // division from dropping the half: the top is 15.5, not 15.
    stateImage = DetailViews::picture(contentView().get(), { stateLabel->frame().maxX(), 35.0 / 2 - 2, 11, 6 }, nullptr);
    DetailViews::box(contentView().get(), { 0, 35, width, 5 }, 0xF3F3F3);
    // Gives a new cell the folded look, so it is complete even before the list sets its state.
    setCellState(false);
}

void ApplyGameLineCell::setCellState(bool expanded)
{
    stateLabel->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(expanded ? "收起" : "展开"))));
    stateImage->setImage(UI::Image::named(expanded ? "appRebate_arrow_upward" : "appRebate_arrow_down"));
}
