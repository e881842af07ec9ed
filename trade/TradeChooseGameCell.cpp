/*
 * Lays out one row of the game list and fills it from a GameModel. initSubview() has to run before
 * setGameModel() gets a game, because the game is written straight into the subviews.
 */
#include "trade/TradeChooseGameCell.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void TradeChooseGameCell::initSubview()
{
    const double width = UI::Screen::main().width();
    m_iconImg = DetailViews::picture(contentView().get(), { 15, 10, 40, 40 }, UI::Image::named("bt_place_head"));
    DetailViews::round(*m_iconImg, 12);
    // At a screen width of 375 the name runs from 65 to 340, 5 points short of the arrow at 345.
    m_nameLab = DetailViews::label(contentView().get(), { 65, 15, width - 100, 30 }, {}, Gfx::Font::system(15), 0x232323);
    DetailViews::picture(contentView().get(), { width - 30, 23, 14, 14 }, UI::Image::named("bt_right"));
}

void TradeChooseGameCell::setGameModel(const std::shared_ptr<GameModel>& game)
{
    gameModel = game;
    // Null is stored, but the previous icon and name stay on the row.
    if (!game)
        return;
    m_iconImg->setImageWithURL(game->gameicon.utf8(), UI::Image::named("bt_place_head"));
    m_nameLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(game->gamename)));
}
