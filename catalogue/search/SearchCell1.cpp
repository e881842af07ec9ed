/*
 * Shows one suggested game on a single line. initSubview() builds the labels with provisional
 * frames, and setCellData() fills them and places them from left to right, since the badge's
 * position depends on the measured width of the name.
 */
#include "catalogue/search/SearchCell1.h"

#include "screenparts/lists/SearchRowParts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cstdint>
#include <string>

namespace {

Gfx::TextAttributes suggestionStyle(const Gfx::Font& font, std::uint32_t colour)
{
    Gfx::TextAttributes attributes;
    attributes.font = font;
    attributes.color = ToolClass::colorWithHex(colour);
    return attributes;
}

}

void SearchCell1::initSubview()
{
    UI::View& content = *contentView();
    double width = UI::Screen::main().width();
    iconImg = UI::ImageView::make(Gfx::Rect { 15, 17, 16, 16 });
    iconImg->setImage(UI::Image::named("qj_home_search2"));
    content.addSubview(iconImg);

    nameLab = UI::Label::make(Gfx::Rect { 40, 10, 0, 30 });
    nameLab->setFont(Gfx::Font::system(16));
    nameLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(nameLab);

    typeLab = UI::Label::make(Gfx::Rect { 0, 16, 30, 18 });
    typeLab->setFont(Gfx::Font::system(12));
    typeLab->setTextAlignment(Gfx::TextAlignment::Center);
    typeLab->layer().setCornerRadius(9);
    typeLab->setClipsToBounds(true);
    content.addSubview(typeLab);

    disLab = UI::Label::make(Gfx::Rect { width - 60, 10, 60, 30 });
    disLab->setFont(Gfx::Font::system(12));
    disLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(disLab);

    // Ends at 50, which makes it the bottom edge of a 50-point row.
    lineView = UI::View::make(Gfx::Rect { 15, 49.5, width - 15, 0.5 });
    lineView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    content.addSubview(lineView);
}

void SearchCell1::setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& kw)
{
    // Without a game the row keeps its former contents.
    if (!game)
        return;
    const GameModel& model = *game;
    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    Gfx::AttributedText text(name, suggestionStyle(Gfx::Font::system(16), 0x999999));
    std::string word = kw.isNil() ? std::string() : kw.utf8();
    // An empty keyword has to be excluded, because find() would report it at position 0.
    auto found = word.empty() ? std::string::npos : name.find(word);
    if (found != std::string::npos) {
        // find() counts UTF-8 bytes while the attributes use UTF-16 units. For "BT" in "梦幻BT" it
        // returns 6, which becomes 2, so the stress covers units 2 and 3. The first match alone is
        // stressed.
        std::size_t from = Fnd::Text16::length(name.substr(0, found));
        text.addAttributes({ from, Fnd::Text16::length(word) }, suggestionStyle(Gfx::Font::boldSystem(16), 0x333333));
    }
    nameLab->setAttributedText(text);
    double width = SearchRowParts::textWidth(Fnd::Str(name), Gfx::Font::system(16), UI::Screen::main().width() - 128);
    nameLab->setFrame({ 40, 10, width, 30 });

    // These defaults are the "H5" badge; types 1 and 2 replace them, and any other number keeps
    // them.
    std::uint32_t colour = 0x56ACFF;
    double badgeWidth = 30;
    std::string badge = "H5";
    if (model.game_type == 1) {
        colour = 0xFF5400;
        badge = "BT";
    } else if (model.game_type == 2) {
        colour = 0xFF3787;
        badgeWidth = 38;
        badge = DetailTexts::home(1);
    }
    typeLab->setText(badge);
    typeLab->setTextColor(ToolClass::colorWithHex(colour));
    typeLab->setBackgroundColor(ToolClass::colorWithHex(colour).withAlpha(0.1));
    // Placed after the name's new frame is set: a name 100 wide ends at 140, and the badge starts
    // at 145.
    typeLab->setFrame({ nameLab->frame().maxX() + 5, 16, badgeWidth, 18 });

    if (model.game_type == 1) {
        // The text is emptied, not skipped, because a reused row may still hold another game's
        // discount.
        disLab->setText("");
        return;
    }
    // `recycle_discount` takes precedence over the figure. In "折" a price is given in tenths, so
    // 10 is the full price and shows nothing, as does 0; "8.5" shows "8.5折".
    double discount = Fnd::Json(model.discount).doubleValue();
    if (model.recycle_discount != 0)
        disLab->setText(DetailTexts::home(16));
    else if (discount == 10 || discount == 0)
        disLab->setText("");
    else
        disLab->setText(model.discount.utf8() + "折");
}
