/*
 * Builds and fills one ranking row. The subviews are created once in initWithStyle with starting
 * frames; setGameModel with a row index later writes the game's texts and images into them and
 * moves those whose place depends on the width of a text. The final layout is a chain: the number
 * fixes where the name starts, the name fixes the discount badge and the line below it, and
 * showTags sets the chips after that line.
 */
#include "catalogue/RankZKGameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <string>
#include <vector>

std::shared_ptr<RankZKGameCell> RankZKGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<RankZKGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void RankZKGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    double width = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = GameRowParts::addIcon(content, "");
    double textX = headImg->frame().maxX() + 10;

    m_numberLab = UI::Label::make(Gfx::Rect { textX, 18, 24, 14 });
    m_numberLab->setFont(Gfx::Font::boldSystem(12));
    m_numberLab->setTextColor(Gfx::Color::whiteColor());
    m_numberLab->setBackgroundColor(ToolClass::colorWithHex(0xBBBBBB));
    // Half the label's height of 14, which rounds its ends fully; clipping makes the background
    // follow the corners.
    m_numberLab->layer().setCornerRadius(7);
    m_numberLab->setClipsToBounds(true);
    m_numberLab->setTextAlignment(Gfx::TextAlignment::Center);
    content.addSubview(m_numberLab);

    nameLab = GameRowParts::addNameLine(content, Gfx::Rect { m_numberLab->frame().maxX() + 4, 22, width - UI::Screen::fitted(164), 16 });

    auto mark = GameRowParts::addDiscountMark(content, Gfx::Rect { 200, 22, 40, 16 }, Gfx::Rect { 0, 0, 40, 16 });
    disImg = mark.view;
    disLayer = mark.layer;
    disLab = mark.label;

    typeLab = GameRowParts::addGreyLine(content, Gfx::Rect { textX, nameLab->frame().maxY() + 12, width - 140, 12 });
    desLab = GameRowParts::addGreyLine(content, Gfx::Rect { textX, typeLab->frame().maxY() + 11, width - 140, 12 });
    commentLab = GameRowParts::addGreyLine(content, Gfx::Rect { textX, desLab->frame().maxY() + 11, width - 160, 12 });

    // Ends 12 short of the screen's right edge: width - 70 + 58 = width - 12. It is a plain label
    // and gets no action here.
    downBtn = UI::Label::make(Gfx::Rect { width - 70, 40, 58, 25 });
    downBtn->setFont(Gfx::Font::system(14));
    downBtn->setTextColor(Gfx::Color::whiteColor());
    downBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    downBtn->layer().setCornerRadius(12.5);
    downBtn->setClipsToBounds(true);
    downBtn->setTextAlignment(Gfx::TextAlignment::Center);
    downBtn->setText(HomeCardParts::homeText(17));
    content.addSubview(downBtn);

    GameRowParts::addChipSlots(content, tagSlots);

    auto line = UI::View::make(Gfx::Rect { 15, 104.5, width - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content.addSubview(line);
}

// A null game is stored but leaves the views as they were. The name's frame has to be set before
// the badge is placed and showTags is called, because both read it.
void RankZKGameCell::setGameModel(std::shared_ptr<GameModel> game, std::int64_t cellIndex)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    m_numberLab->setText(std::to_string(cellIndex + 4));
    headImg->setImageWithURL(model.gameicon.utf8(), UI::Image::named("bt_place_head"));
    std::string name = ZMChineseConvert::languageAutoConvert(model.gamename);
    nameLab->setText(name);
    nameLab->setFrame({ m_numberLab->frame().maxX() + 4, 15, GameRowParts::nameWidth(name, width - 240), 20 });

    disImg->setFrame({ nameLab->frame().maxX(), 17, 40, 16 });
    // Written on every fill, in both directions, since a reused row still has the hidden state of
    // its former game.
    disImg->setHidden(model.hide_discount_label == 1);
    if (model.hide_discount_label != 1)
        GameRowParts::showDiscount({ disImg, disLayer, disLab }, model);

    showTags(model);
    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}

void RankZKGameCell::showTags(const GameModel& game)
{
    double width = UI::Screen::main().width();
    std::vector<Fnd::Json> tags = GameRowParts::labelsWithFirst(game);

    // The genre gives way when there are many tags: a game of size 120 with two tags reads "120M |
    // genre", with three only "120M".
    std::string type = tags.size() > 2 ? Fnd::format("%@M", game.client_size) : Fnd::format("%@M | %@", game.client_size, game.genre_str);
    type = ZMChineseConvert::languageAutoConvert(Fnd::Str(type));
    typeLab->setText(type);
    double typeWidth = GameRowParts::textWidth(Fnd::Json(type), Gfx::Font::system(12), width - 170, 0.2);
    typeLab->setFrame({ headImg->frame().maxX() + 10, nameLab->frame().maxY() + 12, typeWidth, 12 });

    // The chips start 2 after the measured text and 1 above it: with the name ending at 15 + 20 =
    // 35, the text lies at y 47 and the chips at 46.
    GameRowParts::showOutlinedChips(*contentView(), tags, typeLab->frame().maxX() + 2, nameLab->frame().maxY() + 11);
}
