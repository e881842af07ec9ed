/*
 * Builds and fills one slim table row for a game. The factory makes the cell, initWithStyle
 * creates the four subviews once at starting positions, and setGameModel then refits the name,
 * moves the type tag along behind it and words the tag and the grey tip. The tag and the tip are
 * both derived from the game type, the recycle discount and the plain discount, so a change to one
 * of these rules usually touches both.
 */
#include "trade/SearchCell.h"

#include "screenparts/lists/SearchRowParts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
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

std::shared_ptr<SearchCell> SearchCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<SearchCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void SearchCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    UI::View& content = *contentView();
    content.setBackgroundColor(Gfx::Color::whiteColor());
    double width = UI::Screen::main().width();

    clockImg = UI::ImageView::make(Gfx::Rect { 10, 15, 20, 20 });
    clockImg->setImage(UI::Image::named("qoa_home_clock"));
    content.addSubview(clockImg);

    nameLab = UI::Label::make(Gfx::Rect { 40, 10, 100, 30 });
    nameLab->setFont(Gfx::Font::system(15));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(nameLab);

    typeLab = UI::Label::make(Gfx::Rect { nameLab->frame().maxX() + 5, 15, 55, 20 });
    typeLab->setFont(Gfx::Font::system(11));
    typeLab->setTextColor(Gfx::Color::whiteColor());
    typeLab->setTextAlignment(Gfx::TextAlignment::Center);
    typeLab->setBackgroundColor(ToolClass::colorWithHex(0x3478F6));
    // Half the tag's height of 20, which gives it round ends; the clipping below makes the
    // background follow them.
    typeLab->layer().setCornerRadius(10);
    typeLab->setClipsToBounds(true);
    content.addSubview(typeLab);

    tipLab = UI::Label::make(Gfx::Rect { width - 80, 15, 50, 20 });
    tipLab->setFont(Gfx::Font::system(12));
    tipLab->setTextColor(ToolClass::colorWithHex(0x999999));
    tipLab->setTextAlignment(Gfx::TextAlignment::Right);
    content.addSubview(tipLab);
}

void SearchCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored as well, so the model is tested before it is dereferenced.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    Fnd::Str name = model.gamename;
    if (!model.game_downline_time.isNil())
        name = Fnd::Str(Fnd::format("[%@]%@", model.game_downline_time, model.gamename));
    // The limit keeps the tag clear of the tip: 40 + (W - 180) + 5 + 55 = W - 80, which is where
    // tipLab starts. On a screen 375 wide the name gets up to 195, and the tag then runs from 240
    // to 295.
    double width = SearchRowParts::textWidth(name, Gfx::Font::system(15), UI::Screen::main().width() - 180);
    nameLab->setFrame({ 40, 10, width, 30 });
    nameLab->setText(ZMChineseConvert::languageAutoConvert(name));
    typeLab->setFrame({ nameLab->frame().maxX() + 5, 15, 55, 20 });

    std::int32_t discount = Fnd::Json(model.discount).intValue();
    // 0 and 10 both count as no discount, since 10折 is the full price.
    bool plainDiscount = discount == 0 || discount == 10;
    switch (model.game_type) {
    case 1:
        typeLab->setBackgroundColor(ToolClass::colorWithHex(0xFFAA1C));
        typeLab->setText(DetailTexts::search(12));
        break;
    case 2:
        typeLab->setBackgroundColor(ToolClass::colorWithHex(0xFF7C7C));
        // With recycle_discount 0, a discount of 8 takes entry 14 and a discount of 10 takes entry
        // 13.
        typeLab->setText(DetailTexts::search(model.recycle_discount == 0 && !plainDiscount ? 14 : 13));
        break;
    case 3:
        typeLab->setBackgroundColor(ToolClass::colorWithHex(0x8FCC52));
        typeLab->setText(DetailTexts::search(15));
        break;
    default:
        break;
    }

    // The order decides which tip wins: type 1 shows none, a recycle discount hides the plain one,
    // and what remains reads like "8折".
    if (model.game_type == 1)
        tipLab->setText("");
    else if (model.recycle_discount != 0)
        tipLab->setText(DetailTexts::home(16));
    else if (plainDiscount)
        tipLab->setText("");
    else
        tipLab->setText(model.discount.utf8() + "折");
}
