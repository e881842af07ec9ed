/*
 * Creates the views a search result row shares with its siblings and fills them with data. The add
 * functions build and attach views; the show functions write content into views that exist
 * already. The order matters when filling: showIconAndName sets the name's width, and
 * showTypeBadge reads that frame to place the badge, so the name has to come first. No state is
 * held here, as the caller keeps the returned pointers.
 */
#include "screenparts/lists/SearchRowParts.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

SearchRowParts::Parts SearchRowParts::add(UI::View& content, const Gfx::Font& nameFont, double lineX)
{
    double width = UI::Screen::main().width();
    Parts parts;
    parts.icon = UI::ImageView::make(Gfx::Rect { 16, 14, 44, 44 });
    parts.icon->setImage(UI::Image::named("bt_place_head"));
    content.addSubview(parts.icon);
    // The name starts with no width and gets one in showIconAndName, once its text is known.
    parts.nameLab = UI::Label::make(Gfx::Rect { 70, 16, 0, 18 });
    parts.nameLab->setFont(nameFont);
    parts.nameLab->setTextColor(ToolClass::colorWithHex(0x323233));
    content.addSubview(parts.nameLab);
    parts.lineLab = UI::Label::make(Gfx::Rect { lineX, 42, 150, 14 });
    parts.lineLab->setFont(Gfx::Font::system(13));
    parts.lineLab->setTextColor(ToolClass::colorWithHex(0x8A9099));
    content.addSubview(parts.lineLab);
    parts.separator = UI::View::make(Gfx::Rect { 16, 71, width - 32, 0.5 });
    parts.separator->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(parts.separator);
    return parts;
}

std::shared_ptr<UI::Label> SearchRowParts::addTypeBadge(UI::View& content)
{
    auto badge = UI::Label::make(Gfx::Rect { 0, 16, 32, 18 });
    badge->setTextColor(Gfx::Color::whiteColor());
    badge->setTextAlignment(Gfx::TextAlignment::Center);
    // Half of the 18-point height, which gives the badge round ends; the clipping below cuts the
    // background to that shape.
    badge->layer().setCornerRadius(9);
    badge->setClipsToBounds(true);
    content.addSubview(badge);
    return badge;
}

std::shared_ptr<UI::Button> SearchRowParts::addButton(UI::View& content)
{
    auto button = UI::Button::make(Gfx::Rect { UI::Screen::main().width() - 68, 24, 53, 22 });
    button->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    // The button is disabled below, so the title colour has to be set for that state as well to
    // show the same blue as the border.
    button->setTitleColor(ToolClass::colorWithHex(0x288DFF), UI::ControlStateDisabled);
    button->titleLabel()->setFont(Gfx::Font::system(13));
    button->layer().setCornerRadius(11);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    button->setEnabled(false);
    content.addSubview(button);
    return button;
}

double SearchRowParts::textWidth(const Fnd::Str& text, const Gfx::Font& font, double limit)
{
    // A nil text is measured as an empty one. The helper returns a whole size, of which the width
    // is what matters here.
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text.isNil() ? Fnd::Str("") : text), font, limit, 0, 0).width;
}

void SearchRowParts::showIconAndName(Parts& parts, const Fnd::Str& icon, const Fnd::Str& name, double limit)
{
    parts.icon->setImageWithURL(icon.utf8(), UI::Image::named("bt_place_head"));
    // The conversion comes before the measuring, because the converted characters are the ones
    // that have to fit the label.
    std::string shown = ZMChineseConvert::languageAutoConvert(name);
    parts.nameLab->setText(shown);
    Gfx::Rect frame = parts.nameLab->frame();
    // x is kept as add placed it and the width is replaced, so a shorter name in a reused row also
    // shrinks the label and pulls the badge in.
    parts.nameLab->setFrame({ frame.x(), 16, textWidth(Fnd::Str(shown), parts.nameLab->font(), limit), 18 });
}

void SearchRowParts::showTypeBadge(UI::Label& badge, const UI::Label& name, std::int32_t gameType)
{
    // A name at 70 that is 60 wide ends at 130, which puts the badge at 135.
    badge.setFrame({ name.frame().maxX() + 5, 16, 32, 18 });
    // Undoes a hide left from an earlier use of the row.
    badge.setHidden(false);
    switch (gameType) {
    case 1:
        badge.setText("BT");
        badge.setBackgroundColor(ToolClass::colorWithHex(0xC485FF));
        badge.setFont(Gfx::Font::system(13));
        break;
    case 2:
        badge.setText(ZMChineseConvert::languageAutoConvert("折扣"));
        badge.setBackgroundColor(ToolClass::colorWithHex(0xFF495E));
        badge.setFont(Gfx::Font::system(11));
        break;
    case 3:
        badge.setText("H5");
        badge.setBackgroundColor(ToolClass::colorWithHex(0x88C3FF));
        badge.setFont(Gfx::Font::system(13));
        break;
    default:
        // The badge stays unhidden but has neither text nor colour, so nothing of the previous
        // row's type remains visible. The font can stay as it was, since there is no text to draw.
        badge.setText("");
        badge.setBackgroundColor(Gfx::Color::clear());
        break;
    }
}
