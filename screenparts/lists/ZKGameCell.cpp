/*
 * Builds a table row for a game once and refills it for each game it shows. initWithStyle creates
 * the views through GameRowParts at provisional frames, and setGameModel then sets texts and
 * frames from the model. The layout runs as a chain: the name's frame places the discount mark and
 * the genre line, and the genre line's frame places the chips, so the order of the steps matters.
 */
#include "screenparts/lists/ZKGameCell.h"

#include "screenparts/lists/GameRowParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ZKGameCell> ZKGameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ZKGameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ZKGameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void ZKGameCell::initSubview()
{
    double width = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = GameRowParts::addIcon(content, nullptr);

    nameLab = GameRowParts::addNameLine(content, Gfx::Rect { 100, 22, width - UI::Screen::fitted(140), 16 });

    auto mark = GameRowParts::addDiscountMark(content, Gfx::Rect { 200, 22, 40, 16 }, Gfx::Rect { 0, 0, 40, 16 });
    disImg = mark.view;
    disLayer = mark.layer;
    disLab = mark.label;

    typeLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 50, width - 140, 12 });

    // This frame is final: setGameModel changes the label's text but does not move it.
    commentLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 73, width - 160, 12 });

    // The button's action is built from the cell's shared pointer, so this belongs in the init
    // step and not in a constructor.
    auto parts = GameRowParts::addButtonAndChips(content, HomeCardParts::homeText(17), 3, GameRowParts::downAction(sharedAs<ZKGameCell>()));
    m_downBtn = parts.button;
    m_couponStateImg = parts.couponMark;
}

void ZKGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep what they last showed.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    std::string name = GameRowParts::showIconAndName(model, *headImg, *m_couponStateImg, *nameLab);
    nameLab->setFrame({ 100, 15, GameRowParts::nameWidth(name, width - 210), 20 });

    disImg->setFrame({ nameLab->frame().maxX(), 17, 40, 16 });
    // Set in both cases, because a reused row may have hidden the mark for its previous game.
    disImg->setHidden(model.hide_discount_label == 1);
    if (model.hide_discount_label != 1)
        GameRowParts::showDiscount({ disImg, disLayer, disLab }, model);

    // More than two chips leave room for the genre alone; else the size leads when it is positive.
    std::size_t chips = GameRowParts::discountRowChips(model).size();
    std::string text;
    // With two chips and a size of 350 the text is "350M | " and the genre; with three chips, or a
    // size of 0, it is the genre alone.
    if (chips > 2 || Fnd::Json(model.client_size).doubleValue() <= 0)
        text = Fnd::format("%@", model.genre_str);
    else
        text = Fnd::format("%@M | %@", model.client_size, model.genre_str);
    text = ZMChineseConvert::languageAutoConvert(Fnd::Str(text));
    typeLab->setText(text);
    double typeWidth = GameRowParts::textWidth(Fnd::Json(text), Gfx::Font::system(12), width - 170, 0.2);
    // The name ends at y 15 + 20 = 35, so this line starts at 47 and ends at 59, above the summary
    // at 73. The chips start at 46, 2 to the right of this label, so its frame must be set before
    // them.
    typeLab->setFrame({ 100, nameLab->frame().maxY() + 12, typeWidth, 12 });

    GameRowParts::showDiscountRowChips(*contentView(), model, typeLab->frame().maxX() + 2, nameLab->frame().maxY() + 11, false);
    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}

void ZKGameCell::downClick()
{
    GameRowParts::downClick(m_gameModel);
}
