/*
 * Lays out one row of the points record and fills it from a model. The labels are made once in
 * initWithStyle and setMoveModel just replaces their texts and the colour, so a cell can be reused
 * for another booking. The layout must run first, because the setter writes to the labels without
 * checking them.
 */
#include "rebate/MovePointDetailCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "rebate/MoveGameModel.h"

std::shared_ptr<MovePointDetailCell> MovePointDetailCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<MovePointDetailCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void MovePointDetailCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double W = UI::Screen::main().width();
    // Four equal columns, the same W / 4 as the page's title bar, so the titles stand above their
    // values.
    const double column = W / 4;
    UI::View* content = contentView().get();
    const auto font = Gfx::Font::system(13);
    dateLabel = DetailViews::label(content, { 0, 5, column, 20 }, Fnd::Str(), font, 0x333333, Gfx::TextAlignment::Center);
    timeLabel = DetailViews::label(content, { 0, 25, column, 20 }, Fnd::Str(), font, 0x333333, Gfx::TextAlignment::Center);
    numLabel = DetailViews::label(content, { column, 5, column, 40 }, Fnd::Str(), font, 0x3478F6, Gfx::TextAlignment::Center);
    numLabel->setNumberOfLines(0);
    yeLabel = DetailViews::label(content, { W / 2, 5, column, 40 }, Fnd::Str(), font, 0x333333, Gfx::TextAlignment::Center);
    yeLabel->setNumberOfLines(0);
    // 15 narrower than the column, so that it ends at W - 15, where the arrow begins.
    wayLabel = DetailViews::label(content, { 3 * W / 4, 10, column - 15, 30 }, Fnd::Str(), font, 0x333333, Gfx::TextAlignment::Center);
    downImg = DetailViews::picture(content, { W - 15, 20, 10, 10 }, UI::Image::named("bt_right"));
}

std::pair<std::string, std::string> MovePointDetailCell::dateAndTime(std::int64_t seconds)
{
    const std::string text = ToolClass::getDateFromTimestamp(seconds, Fnd::Str("yyyy-MM-dd HH:mm:ss"));
    // The space falls at index 10, so characters 0 to 9 are the date and those from 11 on the
    // time. Text without a space is returned whole as the date, with an empty time.
    const auto space = text.find(' ');
    if (space == std::string::npos)
        return { text, std::string() };
    return { text.substr(0, space), text.substr(space + 1) };
}

void MovePointDetailCell::setMoveModel(std::shared_ptr<MoveGameModel> model)
{
    m_moveModel = std::move(model);
    // A null model is stored, but the labels keep their former texts.
    if (!m_moveModel)
        return;
    const MoveGameModel& booking = *m_moveModel;
    const auto [date, time] = dateAndTime(booking.grant_time);
    dateLabel->setText(Fnd::Str(date));
    timeLabel->setText(Fnd::Str(time));
    numLabel->setText(Fnd::Str(std::to_string(booking.points)));
    // Set for both signs, since a reused cell may still be red from a negative booking. Zero
    // counts as blue.
    numLabel->setTextColor(ToolClass::colorWithHex(booking.points < 0 ? 0xFF0000 : 0x3478F6));
    yeLabel->setText(Fnd::Str(std::to_string(booking.balance)));
    wayLabel->setText(Fnd::Str(DetailTexts::converted(booking.gamename)));
}
