/*
 * Assembles a small game card from the shared HomeCardParts pieces and adds its own rounded label
 * under the genre. initWithFrame creates the views once, and setGameModel only refills them, so
 * one cell can show one game after another.
 */
#include "home/cards/H5RecoCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void H5RecoCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void H5RecoCell::initSubview()
{
    auto card = HomeCardParts::addSmallCard(*contentView());
    headImg = card.icon;
    nameLab = card.name;
    genreLab = card.genre;

    auto flag = HomeCardParts::addDiscountFlag(*contentView(), Gfx::Point { 10, 8 });
    // The flag's two views are kept separately and paired again in setGameModel.
    bgImg = flag.image;
    discountLab = flag.label;

    getBtn = UI::Label::make(Gfx::Rect { 15, genreLab->frame().maxY() + 7, 60, 20 });
    getBtn->setFont(Gfx::Font::system(13));
    getBtn->setTextColor(Gfx::Color::whiteColor());
    getBtn->setBackgroundColor(ToolClass::colorWithHex(0xAA7FFF));
    getBtn->setTextAlignment(Gfx::TextAlignment::Center);
    getBtn->layer().setCornerRadius(10);
    getBtn->setClipsToBounds(true);
    getBtn->setText(HomeCardParts::homeText(15));
    contentView()->addSubview(getBtn);
}

void H5RecoCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep what they last showed.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    HomeCardParts::showDiscountFlag({ bgImg, discountLab }, model);
}
