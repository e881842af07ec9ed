/*
 * Lays out a row with a picture, three lines of text and a round button, and fills it from a JSON
 * dictionary. The subviews are made once in initWithStyle, and setCellData only replaces their
 * content, so one cell can serve many games. The dictionary is kept whole, because a tap on the
 * button passes it on to the delegate.
 */
#include "rebate/ApplyGameCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyGameCellDelegate.h"

std::shared_ptr<ApplyGameCell> ApplyGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ApplyGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ApplyGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double width = UI::Screen::main().width();
    UI::View* content = contentView().get();
    headImg = DetailViews::picture(content, { 10, 10, 60, 60 }, UI::Image::named("kf_place_head"));
    DetailViews::round(*headImg, 12);
    // x is 80 (10 + 60 + 10). The labels are width - 150 wide and so end at width - 70, 10 points
    // before the button.
    const double x = headImg->frame().maxX() + 10;
    const Gfx::Font font = Gfx::Font::system(13);
    nameLab = DetailViews::label(content, { x, 10, width - 150, 20 }, Fnd::Str("少年三国志"), font, 0x999999);
    timeLab = DetailViews::label(content, { x, 30, width - 150, 20 }, Fnd::Str(""), font, 0x999999);
    numLab = DetailViews::label(content, { x, 50, width - 150, 20 }, Fnd::Str("爱丽丝快递费"), font, 0x999999);

    std::weak_ptr<ApplyGameCell> weak = sharedAs<ApplyGameCell>();
    downBtn = DetailViews::button(content, { width - 60, 15, 50, 50 }, Fnd::Str(DetailTexts::home(175)), Gfx::Font::boldSystem(13), 0x288DFF,
        [weak] {
            if (auto self = weak.lock())
                self->applyNow();
        });
    // A radius of 25, half of the button's 50 points, makes it a circle.
    DetailViews::round(*downBtn, 25);
    DetailViews::border(*downBtn, 1, 0x288DFF);
    // Zero lifts the limit on lines, so the title can wrap inside the circle.
    downBtn->titleLabel()->setNumberOfLines(0);
    downBtn->titleLabel()->setLineBreakMode(Gfx::LineBreakMode::WordWrap);
    // The line fills the last half point of an 80-point row: 60 for the picture and 10 above and
    // below it.
    DetailViews::box(content, { 0, 79.5, width, 0.5 }, 0xEEEEEE);
}

void ApplyGameCell::setCellData(const Fnd::Json& dict)
{
    // Kept before the labels are filled, so that applyNow reports the game now shown and not the
    // one the cell held before.
    gameDic = dict;
    headImg->setImageWithURL(ToolClass::dataChangeString(dict["gameicon"]), UI::Image::named("bt_place_head"));
    const std::string name = DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(dict["gamename"])));
    // The coloured range starts at unit 5 and is as long as the name, which assumes a label of
    // four units plus the colon. A name of 6 units is coloured from unit 5 to unit 10.
    nameLab->setAttributedText(ToolClass::labelColor(Fnd::Str(DetailTexts::home(174) + "：" + name), ToolClass::colorWithHex(0x333333),
        Fnd::Text16::length(name), 5));
    timeLab->setText(Fnd::Str(DetailTexts::home(100) + "：" + ToolClass::dataChangeString(dict["day"])));
    numLab->setText(Fnd::Str("最高回馈" + ToolClass::dataChangeString(dict["max_rate"]) + "%"));
}

void ApplyGameCell::applyNow()
{
    // The delegate is held weakly; once it is gone, a tap does nothing.
    if (auto target = delegate.lock())
        target->applyGameCell_applyPrize(gameDic);
}
