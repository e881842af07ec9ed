/*
 * Lays out a small game card and fills it from a model. The views are made once, when the cell
 * gets its frame; setGameModel then only changes their content, so a cell can be reused for
 * another game. A tap hands the current model to the delegate, if one is still alive.
 */
#include "home/CommendCollectionViewCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendCollectionViewCellDelegate.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void CommendCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void CommendCollectionViewCell::initSubview()
{
    auto s = [](double value) { return UI::Screen::fitted(value); };
    // A fifth of the screen less 15 points: 72 on a screen 375 wide.
    double c = (UI::Screen::main().width() - 15) / 5;

    headImg = UI::ImageView::make(Gfx::Rect { (c - 55) / 2, 0, s(55), s(55) });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(s(15));
    headImg->setClipsToBounds(true);
    contentView()->addSubview(headImg);

    nameLab = UI::Label::make(Gfx::Rect { 3, headImg->frame().maxY() + s(2), c - 6, s(12) });
    nameLab->setFont(Gfx::Font::system(s(11)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x222222));
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    // Sample text that stays until the first game is set.
    nameLab->setText(ZMChineseConvert::languageAutoConvert("布鲁冲突"));
    contentView()->addSubview(nameLab);

    // Placed from the name label's frame, so the labels must be created from top to bottom.
    genreLab = UI::Label::make(Gfx::Rect { 3, nameLab->frame().maxY() + s(2), c - 6, s(12) });
    genreLab->setFont(Gfx::Font::system(s(10)));
    genreLab->setTextColor(ToolClass::colorWithHex(0x999999));
    genreLab->setTextAlignment(Gfx::TextAlignment::Center);
    contentView()->addSubview(genreLab);

    welfareLab = HomeCardParts::pill(Gfx::Rect { 10, genreLab->frame().maxY() + 7, 70, 18 }, Gfx::Font::system(10));
    contentView()->addSubview(welfareLab);

    // The tap area sits inside this cell, so its action holds the cell weakly to avoid a cycle.
    std::weak_ptr<CommendCollectionViewCell> weak = sharedAs<CommendCollectionViewCell>();
    HomeCardParts::addTapArea(*contentView(), { 0, 0, c, s(85) }, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    });
}

void CommendCollectionViewCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep what they last showed.
    if (!m_gameModel)
        return;
    HomeCardParts::showGame(*m_gameModel, *headImg, *nameLab, *genreLab);
    welfareLab->setText(ZMChineseConvert::languageAutoConvert(m_gameModel->label_name));
}

void CommendCollectionViewCell::toGameDetailVC()
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(m_gameModel);
}
