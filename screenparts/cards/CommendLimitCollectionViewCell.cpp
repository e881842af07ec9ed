/*
 * Builds a fixed card of icon, name, genre and pill, then fills it from a game. The views are made
 * once in initWithFrame and stacked downwards, each placed from the bottom edge of the one before.
 * setGameModel keeps the game and redraws the texts and icon, and a tap hands that same game to
 * the weakly held delegate.
 */
#include "screenparts/cards/CommendLimitCollectionViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "screenparts/cards/CommendLimitCollectionViewCellDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void CommendLimitCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto s = [](double value) { return UI::Screen::fitted(value); };
    // The cell is taken to be a third of the screen less 30 points: at a width of 375 that is 115,
    // so c is 57.5 and each view sits half its own width to the left of it.
    double width = UI::Screen::main().width();
    // The card's centre line, in single precision.
    double c = static_cast<float>(static_cast<float>((width - 30) / 3) / 2.0f);

    auto card = UI::View::make(Gfx::Rect { c - s(50), 0, s(100), s(146) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(s(10));
    card->setClipsToBounds(true);
    contentView()->addSubview(card);

    headImg = UI::ImageView::make(Gfx::Rect { c - s(30), s(10), s(60), s(60) });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(s(12));
    headImg->setClipsToBounds(true);
    contentView()->addSubview(headImg);

    nameLab = UI::Label::make(Gfx::Rect { c - s(40), headImg->frame().maxY() + s(4), s(80), s(16) });
    nameLab->setFont(Gfx::Font::system(s(14)));
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    nameLab->setTextColor(ToolClass::colorWithHex(0x222222));
    nameLab->setText(ZMChineseConvert::languageAutoConvert("布鲁冲突"));
    contentView()->addSubview(nameLab);

    genreLab = UI::Label::make(Gfx::Rect { c - s(47), nameLab->frame().maxY() + s(4), s(94), s(14) });
    genreLab->setFont(Gfx::Font::system(s(12)));
    genreLab->setTextAlignment(Gfx::TextAlignment::Center);
    genreLab->setTextColor(ToolClass::colorWithHex(0x999999));
    contentView()->addSubview(genreLab);

    welfareLab = HomeCardParts::pill(Gfx::Rect { c - s(29), genreLab->frame().maxY() + s(5), s(58), s(25) }, Gfx::Font::system(s(13)));
    welfareLab->setText(ZMChineseConvert::languageAutoConvert("下载"));
    contentView()->addSubview(welfareLab);

    // The cell owns the button that holds this action, so a strong capture would keep the cell
    // alive for ever. The area is added last to lie over the other views and take their touches.
    std::weak_ptr<CommendLimitCollectionViewCell> weak = sharedAs<CommendLimitCollectionViewCell>();
    HomeCardParts::addTapArea(*contentView(), { 0, 0, (width - 30) / 3, s(146) }, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    });
}

void CommendLimitCollectionViewCell::setGameModel(std::shared_ptr<GameModel> game)
{
    // A null game is stored too, but showGame needs an object to read, so drawing stops there.
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    HomeCardParts::showGame(*m_gameModel, *headImg, *nameLab, *genreLab);
}

void CommendLimitCollectionViewCell::toGameDetailVC()
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(m_gameModel);
}
