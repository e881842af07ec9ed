/*
 * Builds a game row and fills it for the game bound last. initWithStyle creates the subviews
 * through initSubview, so it has to run before setGameModel, which rewrites their texts, frames
 * and hidden states on each binding. Positions there depend on one another: the name's measured
 * right edge places the mark, its bottom edge places the genre line, and the genre line's right
 * edge places the chips.
 */
#include "screenparts/lists/H5GameCell.h"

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

std::shared_ptr<H5GameCell> H5GameCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<H5GameCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void H5GameCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    initSubview();
}

void H5GameCell::initSubview()
{
    double width = UI::Screen::main().width();
    UI::View& content = *contentView();

    headImg = GameRowParts::addIcon(content, "bt_place_head");

    nameLab = UI::Label::make(Gfx::Rect { 100, 23, width - UI::Screen::fitted(140), 15 });
    nameLab->setFont(Gfx::Font::boldSystem(UI::Screen::fitted(14)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(nameLab);

    auto mark = GameRowParts::addDiscountMark(content, Gfx::Rect { 200, 12, 40, 16 }, Gfx::Rect { 0, 1, 40, 14 });
    disImg = mark.view;
    disLayer = mark.layer;
    disLab = mark.label;

    // Shares its starting frame with the discount mark, since a bound row shows at most one of the
    // two.
    recoveryLab = GameRowParts::addRecycleTag(content, Gfx::Rect { 200, 12, 40, 16 });

    typeLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 51, width - 140, 10 });

    commentLab = GameRowParts::addGreyLine(content, Gfx::Rect { 100, 74, width - 160, 12 });

    // The action holds the row only weakly, so the button, which the row owns, does not keep the
    // row alive.
    auto parts = GameRowParts::addButtonAndChips(content, HomeCardParts::homeText(14), 3, GameRowParts::downAction(sharedAs<H5GameCell>()));
    m_downBtn = parts.button;
    m_couponStateImg = parts.couponMark;
}

void H5GameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    double width = UI::Screen::main().width();

    std::string name = GameRowParts::showIconAndName(model, *headImg, *m_couponStateImg, *nameLab);
    // The limit leaves room for the 40-point mark before the button. On a 375-point screen the
    // name is at most 165 wide and ends at 265, so the mark ends at 305, where the button starts.
    nameLab->setFrame({ 100, 23, GameRowParts::nameWidth(name, width - 210), 13 });

    // A recyclable game shows its tag instead of any discount.
    Gfx::Rect markFrame { nameLab->frame().maxX(), 22, 40, 17 };
    recoveryLab->setFrame(markFrame);
    if (model.recycle_discount != 0) {
        recoveryLab->setHidden(false);
        disImg->setHidden(true);
    } else {
        recoveryLab->setHidden(true);
        bool hide = model.hide_discount_label == 1;
        disImg->setHidden(hide);
        disLab->setHidden(hide);
        if (!hide) {
            disImg->setFrame(markFrame);
            GameRowParts::showDiscount({ disImg, disLayer, disLab }, model);
        }
    }

    std::string text = ZMChineseConvert::languageAutoConvert(Fnd::Str(Fnd::format("%@", model.genre_str)));
    typeLab->setText(text);
    double typeWidth = GameRowParts::textWidth(Fnd::Json(text), Gfx::Font::system(12), width - 200, 0.2);
    typeLab->setFrame({ 100, nameLab->frame().maxY() + 13, typeWidth, 10 });

    // Must follow the genre line's new frame. With the name's bottom at 36, the genre line sits at
    // y 49 and the chips at 46, starting 10 points after the genre text.
    GameRowParts::showDiscountRowChips(*contentView(), model, typeLab->frame().maxX() + 10, nameLab->frame().maxY() + 10, true);
    commentLab->setText(ZMChineseConvert::languageAutoConvert(model.game_summary));
}

void H5GameCell::downClick()
{
    GameRowParts::downClick(m_gameModel);
}
