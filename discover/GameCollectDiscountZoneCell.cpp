/*
 * Draws one discounted game as a table row. initWithStyle builds the views once with their fixed
 * places, and setGameModel refills them each time the cell is given a game. Texts of varying
 * length are measured there, and the row is laid out from left to right: the name, the type line
 * beneath it, then the chips from the type line's right edge. That makes the order of steps in
 * setGameModel matter.
 */
#include "discover/GameCollectDiscountZoneCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <vector>

namespace {

// The chips of a zone row: the game's labels, then its first label when it is a dictionary.
std::vector<Fnd::Json> zoneChipEntries(const GameModel& game)
{
    std::vector<Fnd::Json> entries;
    if (game.game_labels.isArray()) {
        for (const auto& item : game.game_labels.items())
            entries.push_back(item);
    }
    // The first label goes last, so after three ordinary labels it is the fourth entry, one more
    // than the cell's three chip slots.
    if (game.first_label.isObject())
        entries.push_back(game.first_label);
    return entries;
}

}

std::shared_ptr<GameCollectDiscountZoneCell> GameCollectDiscountZoneCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<GameCollectDiscountZoneCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void GameCollectDiscountZoneCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    const double W = UI::Screen::main().width();
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));

    // The card spans y 10 to 110 and so ends exactly at the table's row height of 110; the grey
    // gap between games is the 10 points above each card.
    bgView = UI::View::make({ 10, 10, W - 20, 100 });
    bgView->setBackgroundColor(Gfx::Color::whiteColor());
    bgView->layer().setCornerRadius(10);
    bgView->setClipsToBounds(true);
    contentView()->addSubview(bgView);

    headImg = UI::ImageView::make({ 10, 12.5, 75, 75 });
    headImg->layer().setCornerRadius(15);
    headImg->setClipsToBounds(true);
    bgView->addSubview(headImg);

    // The text column starts at 10 + 75 + 10 = 95. The name and type labels begin with width 0 and
    // stay invisible until setGameModel measures their texts.
    const double textX = headImg->frame().maxX() + 10;
    nameLab = UI::Label::make({ textX, 15, 0, 20 });
    nameLab->setFont(Gfx::Font::boldSystem(fit(14)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    bgView->addSubview(nameLab);

    typeLab = UI::Label::make({ textX, nameLab->frame().maxY() + 10, 0, 12 });
    typeLab->setFont(Gfx::Font::system(12));
    typeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    bgView->addSubview(typeLab);
    // The slots are created once with the cell and refilled for each game, so reuse does not pile
    // up labels.
    GameRowParts::addChipSlots(*bgView, chipSlots);

    discountLab = UI::Label::make({ textX, 67, 48, fit(18) });
    discountLab->setFont(Gfx::Font::boldSystem(15));
    discountLab->setTextColor(ToolClass::colorWithHex(0xFF2626));
    bgView->addSubview(discountLab);

    discountLabOld = UI::Label::make({ discountLab->frame().maxX() + fit(4), 67, 40, fit(18) });
    discountLabOld->setFont(Gfx::Font::system(10));
    discountLabOld->setTextColor(ToolClass::colorWithHex(0x999999));
    discountLabOld->setTextAlignment(Gfx::TextAlignment::Left);
    bgView->addSubview(discountLabOld);

    // The line has a fixed length, whatever the old discount's text: the discount label ends at 95
    // + 48 = 143, so it runs from 144 for 40 - 8 = 32 points, at the old label's mid-height.
    strikeLine = UI::View::make(
        { discountLab->frame().maxX() + 1, discountLabOld->frame().midY(), discountLabOld->frame().width() - 8, 0.5 });
    strikeLine->setBackgroundColor(ToolClass::colorWithHex(0x999999));
    bgView->addSubview(strikeLine);

    // The card is W - 20 wide and this label ends at W - 26, which leaves 6 points to the card's
    // right edge.
    downBtn = UI::Label::make({ W - 80, 41, 54, 22 });
    downBtn->setFont(Gfx::Font::system(13));
    downBtn->setTextColor(Gfx::Color::whiteColor());
    downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    downBtn->layer().setCornerRadius(11);
    downBtn->setClipsToBounds(true);
    downBtn->setTextAlignment(Gfx::TextAlignment::Center);
    downBtn->setText(ZMChineseConvert::languageAutoConvert("下载"));
    bgView->addSubview(downBtn);
}

void GameCollectDiscountZoneCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep showing the previous one.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    const double W = UI::Screen::main().width();

    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    const std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    Gfx::Rect nameFrame = nameLab->frame();
    nameLab->setFrame({ nameFrame.x(), nameFrame.y(), GameRowParts::nameWidth(name, W - UI::Screen::fitted(190)), nameFrame.height() });
    discountLab->setText(Fnd::format("%@折", ToolClass::dataChangeString(Fnd::Json(model.flash_discount))));
    discountLabOld->setText(Fnd::format("%@折", ToolClass::dataChangeString(Fnd::Json(model.discount))));

    const std::vector<Fnd::Json> chips = zoneChipEntries(model);
    // The size replaces the genre when there are more than two chip entries and the size is valid
    // text: three entries with a client_size of "512" show "512M", two entries show the genre.
    const std::string typeText = ZMChineseConvert::languageAutoConvert(Fnd::Str(chips.size() > 2 && Fnd::isValidText(model.client_size)
            ? Fnd::format("%@M", model.client_size)
            : Fnd::format("%@", model.genre_str)));
    typeLab->setText(typeText);
    Gfx::Rect typeFrame = typeLab->frame();
    // The width is measured with the label's own 12-point font, because the chips start where this
    // frame ends.
    typeLab->setFrame({ typeFrame.x(), nameLab->frame().maxY() + 10,
        GameRowParts::textWidth(Fnd::Json(typeText), Gfx::Font::system(12), W - 170, 0.2), typeFrame.height() });

    const bool small = GameRowParts::smallScreen();
    const Gfx::Font chipFont = Gfx::Font::system(small ? 8 : 10);
    double x = typeLab->frame().maxX() + 2;
    const double y = nameLab->frame().maxY() + 8;
    // x is captured by reference and moves on with each chip, so the position of one chip depends
    // on the chips placed before it.
    GameRowParts::eachChip(*bgView, chipSlots, chips.size(), [&](std::size_t i, UI::Label& chip) {
        const Fnd::Json& entry = chips[i];
        const double textWidth = GameRowParts::textWidth(entry["label_name"], chipFont, W, 0.5);
        // One colour serves text and border. If "bgcolor" cannot be read, the chip turns clear and
        // cannot be seen, yet it still takes up its room.
        const Gfx::Color color = ToolClass::colorWithHexString(entry["bgcolor"]).value_or(Gfx::Color::clear());
        chip.setFrame({ x, y, textWidth + 5, 16 });
        chip.setFont(chipFont);
        chip.setTextAlignment(Gfx::TextAlignment::Center);
        chip.setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(entry["label_name"]))));
        chip.setTextColor(color);
        chip.setBackgroundColor(Gfx::Color::whiteColor());
        chip.layer().setBorderWidth(1);
        chip.layer().setBorderColor(color);
        chip.layer().setCornerRadius(3);
        // A chip is its text plus 5 wide and the next one starts at the text plus 10, which leaves
        // a gap of 5: a 30-point text gives a 35-point chip and a step of 40.
        x += textWidth + 10;
    });
}
