#include "home/cards/H5RecoCell.h"

#include "core/models/GameModel.h"
#include "core/texts/LanguageManage.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "home/cards/HomeCardParts.h"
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

    bgImg = UI::ImageView::make(Gfx::Rect { 10, 8, 43, 24 });
    bgImg->setImage(UI::Image::named("qoa_mob_bg"));
    contentView()->addSubview(bgImg);
    discountLab = UI::Label::make(Gfx::Rect { 0, 0, 40, 18 });
    discountLab->setTextColor(Gfx::Color::whiteColor());
    discountLab->setTextAlignment(Gfx::TextAlignment::Center);
    discountLab->setFont(Gfx::Font::system(13));
    bgImg->addSubview(discountLab);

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
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    bool flash = model.is_flash == 1;
    bgImg->setImage(flash ? UI::Image::named("qoa_mob_bg1") : UI::Image::named("qoa_mob_bg"));
    bgImg->setHidden(model.hide_discount_label == 1);
    discountLab->setAttributedText(HomeCardParts::discountBadge(flash ? model.flash_discount : model.discount, Gfx::Font::system(10)));
}
