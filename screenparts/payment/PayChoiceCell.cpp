/*
 * Builds a payment choice row of logo, name, arrow and bottom hairline. initWithStyle creates the
 * views once for a height of 55, the setters then change their content or visibility, and
 * layoutRow fits them to another height.
 */
#include "screenparts/payment/PayChoiceCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void PayChoiceCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    initSubview();
}

void PayChoiceCell::initSubview()
{
    double width = UI::Screen::main().width();
    headImg = UI::ImageView::make(logoFrameAtCreation());
    headImg->setImage(UI::Image::named("recharge_type_1"));
    contentView()->addSubview(headImg);

    // The logo must exist by now, as the name starts 10 to the right of it.
    nameLab = UI::Label::make(Gfx::Rect { headImg->frame().maxX() + 10, 0, width - 100, 55 });
    nameLab->setFont(nameFont());
    nameLab->setTextColor(ToolClass::colorWithHex(0x323233));
    nameLab->setText("少年三國志");
    contentView()->addSubview(nameLab);

    img = UI::ImageView::make(Gfx::Rect { width - 26, 22.5, 10, 10 });
    img->setImage(UI::Image::named("bt_right"));
    contentView()->addSubview(img);

    line = UI::View::make(Gfx::Rect { 16, 54, width - 32, 1 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    contentView()->addSubview(line);
}

void PayChoiceCell::setCellImage(const std::string& imageName, const Fnd::Str& title)
{
    // An empty name clears the picture, so a reused row does not keep its old logo.
    headImg->setImage(imageName.empty() ? nullptr : UI::Image::named(imageName));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(title));
}

void PayChoiceCell::setCellLine(bool hidden)
{
    line->setHidden(hidden);
}

// This also sets the hairline, so passing false shows it again; call setCellLine afterwards where
// it should stay hidden.
void PayChoiceCell::setContentHidden(bool hidden)
{
    headImg->setHidden(hidden);
    nameLab->setHidden(hidden);
    img->setHidden(hidden);
    line->setHidden(hidden);
}

// A height of 55 gives the arrow y 22.5 and the hairline y 54, as at creation. The logo is not
// moved.
void PayChoiceCell::layoutRow(float h, double nameX, double nameWidth)
{
    double width = UI::Screen::main().width();
    nameLab->setFrame(Gfx::Rect { nameX, 0, nameWidth, h });
    img->setFrame(Gfx::Rect { width - 26, h / 2 - 5, 10, 10 });
    line->setFrame(Gfx::Rect { 16, h - 1, width - 32, 1 });
}
