/*
 * Builds the card's views once, when the cell gets its frame, and refills them whenever a model is
 * set. HomeCardParts makes and fills the icon, name and genre, while the strip over the icon and
 * the pill under the genre are made and filled here.
 */
#include "home/cards/BTBoutiqueGameCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void BTBoutiqueGameCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void BTBoutiqueGameCell::initSubview()
{
    auto card = HomeCardParts::addSmallCard(*contentView());
    headImg = card.icon;
    nameLab = card.name;
    genreLab = card.genre;
    nameLab->setText(ZMChineseConvert::languageAutoConvert("布鲁冲突"));

    vipImg = UI::ImageView::make(Gfx::Rect { 0, 50, 65, 17 });
    vipImg->setImage(UI::Image::named("qoa_home_vipbg"));
    headImg->addSubview(vipImg);
    vipLab = UI::Label::make(Gfx::Rect { 0, 0, 65, 17 });
    vipLab->setTextColor(Gfx::Color::whiteColor());
    vipLab->setTextAlignment(Gfx::TextAlignment::Center);
    vipLab->setFont(Gfx::Font::system(10));
    vipImg->addSubview(vipLab);

    welfareLab = HomeCardParts::pill(Gfx::Rect { 10, genreLab->frame().maxY() + 7, 70, 18 }, Gfx::Font::system(10));
    contentView()->addSubview(welfareLab);
}

void BTBoutiqueGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null model is stored, but the views stay as they were and go on showing the previous game.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    bool present = Fnd::isValidText(model.game_label);
    // Hiding the strip hides vipLab too, since that label is its subview.
    vipImg->setHidden(!present);
    vipLab->setText(ZMChineseConvert::languageAutoConvert(model.game_label));
    welfareLab->setText(ZMChineseConvert::languageAutoConvert(model.label_name));
}
