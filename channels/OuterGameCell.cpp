/*
 * Builds a fixed-size game tile once and refills it for each game it is given. initWithFrame lays
 * the views out through initSubview, and setGameModel then writes a game's icon, name, genre,
 * badge and pill text into them, so it needs the views to exist. The badge follows game_type: type
 * 1 uses the VIP strip on the icon, other types the discount flag, and both branches set the
 * strip's visibility because a tile may have shown another game before.
 */
#include "channels/OuterGameCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void OuterGameCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void OuterGameCell::initSubview()
{
    UI::View& content = *contentView();

    // The shadow is a sibling layer added before the card, because the card clips to its bounds
    // and would cut off a shadow drawn inside it.
    auto shadow = UI::Layer::make();
    shadow->setFrame({ 0, 0, 100, 149 });
    shadow->setBackgroundColor(Gfx::Color::rgb(0x000000));
    shadow->setShadowOffset({ 0, 0.5 });
    shadow->setShadowOpacity(0.1);
    shadow->setCornerRadius(10);
    content.layer().addSublayer(shadow);

    cardView = UI::View::make(Gfx::Rect { 0, 1, 100, 149 });
    cardView->setBackgroundColor(Gfx::Color::whiteColor());
    cardView->layer().setBorderWidth(1);
    cardView->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    cardView->layer().setCornerRadius(5);
    cardView->setClipsToBounds(true);
    content.addSubview(cardView);

    headImg = UI::ImageView::make(Gfx::Rect { 17.5, 10, 65, 65 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(15);
    headImg->setClipsToBounds(true);
    cardView->addSubview(headImg);

    // As a child of the clipped icon, the strip takes on its rounded lower corners. It runs from
    // 50 to 67 in an icon 65 high, so its last 2 points are cut off.
    vipImg = UI::ImageView::make(Gfx::Rect { 0, 50, 65, 17 });
    vipImg->setImage(UI::Image::named("qoa_home_vipbg"));
    headImg->addSubview(vipImg);
    vipLab = UI::Label::make(Gfx::Rect { 0, 0, 65, 17 });
    vipLab->setFont(Gfx::Font::system(10));
    vipLab->setTextColor(Gfx::Color::whiteColor());
    vipLab->setTextAlignment(Gfx::TextAlignment::Center);
    vipLab->setText("vip");
    vipImg->addSubview(vipLab);

    auto flag = HomeCardParts::addDiscountFlag(content, { 14, 8 });
    discountImg = flag.image;
    discountLab = flag.label;

    auto centred = [this](const Gfx::Rect& frame, double size, std::uint32_t color) {
        auto label = UI::Label::make(frame);
        label->setFont(Gfx::Font::system(size));
        label->setTextColor(ToolClass::colorWithHex(color));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        cardView->addSubview(label);
        return label;
    };
    // Each part hangs from the bottom of the one above: the icon ends at 75, the name runs from 85
    // to 97, the genre from 102 to 112 and the pill from 119 to 139.
    nameLab = centred({ 5, headImg->frame().maxY() + 10, 90, 12 }, 13, 0x333333);
    genreLab = centred({ 0, nameLab->frame().maxY() + 5, 100, 10 }, 10, 0x999999);

    welfareLab = HomeCardParts::pill(Gfx::Rect { 20, genreLab->frame().maxY() + 7, 60, 20 }, Gfx::Font::system(13));
    welfareLab->layer().setCornerRadius(9);
    cardView->addSubview(welfareLab);
}

void OuterGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    if (model.game_type == 1) {
        discountImg->setHidden(true);
        // Any label, an empty one too, shows the VIP badge.
        vipImg->setHidden(model.game_label.isNil());
        vipLab->setText(ZMChineseConvert::languageAutoConvert(model.game_label));
    } else {
        vipImg->setHidden(true);
        HomeCardParts::DiscountFlag flag { discountImg, discountLab };
        HomeCardParts::showDiscountFlag(flag, model);
    }
    welfareLab->setText(HomeCardParts::homeText(model.game_type == 3 ? 15 : 17));
}
