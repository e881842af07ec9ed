/*
 * Builds one card of the recommended strip once, with fixed positions, and refills it whenever a
 * game is bound. The views are placed from the screen width rather than from the frame handed in,
 * so the card fits only when the list sizes its items by the same formula. A tap on the upper area
 * leaves through the weakly held delegate together with the game bound last.
 */
#include "channels/H5GameCollectionCell.h"

#include "channels/H5GameCollectionCellDelegate.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void H5GameCollectionCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto s = [](double value) { return UI::Screen::fitted(value); };
    // Must stay equal to recoCellWidth() in H5GameVC.cpp, float rounding included, or the centred
    // views drift from the item's middle. On a 375-point screen both give about 99.5.
    double cell = static_cast<float>(UI::Screen::main().width() / 3.77);
    UI::View& content = *contentView();

    headImg = UI::ImageView::make(Gfx::Rect { (cell - s(65)) / 2, s(4), s(65), s(65) });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(s(15));
    headImg->setClipsToBounds(true);
    content.addSubview(headImg);

    // The height follows from the width at a ratio of 127 to 72, so a width of 44 gives about
    // 24.9. The badge starts 3 fitted points left of the icon and above its top edge.
    zkImg = UI::ImageView::make(Gfx::Rect { (cell - s(65)) / 2 - s(3), 0, s(44), s(44) * 72 / 127 });
    zkImg->setImage(UI::Image::named("qoa_mob_bg"));
    content.addSubview(zkImg);
    zkLab = UI::Label::make(Gfx::Rect { 0, 0, s(42), s(18) });
    zkLab->setTextColor(Gfx::Color::whiteColor());
    zkLab->setFont(Gfx::Font::system(s(14)));
    zkLab->setTextAlignment(Gfx::TextAlignment::Center);
    zkLab->setText("0.1折");
    zkImg->addSubview(zkLab);

    auto line = [&](double y, double height, double size, std::uint32_t color) {
        auto label = UI::Label::make(Gfx::Rect { cell / 2 - s(35), y, s(70), height });
        label->setFont(Gfx::Font::system(s(size)));
        label->setTextColor(ToolClass::colorWithHex(color));
        label->setTextAlignment(Gfx::TextAlignment::Center);
        content.addSubview(label);
        return label;
    };
    nameLab = line(headImg->frame().maxY() + s(5), s(16), 12, 0x222222);
    nameLab->setText("游戏名称");
    genreLab = line(nameLab->frame().maxY() + s(2), s(14), 10, 0x999999);

    welfareLab = HomeCardParts::pill(Gfx::Rect { cell / 2 - s(35), genreLab->frame().maxY() + s(5), s(70), s(18) }, Gfx::Font::system(s(10)));
    content.addSubview(welfareLab);

    // The button belongs to the cell's own view tree, so a strong capture here would make the cell
    // keep itself alive.
    std::weak_ptr<H5GameCollectionCell> weak = sharedAs<H5GameCollectionCell>();
    detailBtn = HomeCardParts::addTapArea(content, Gfx::Rect { 0, 0, cell, s(85) }, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    });
}

void H5GameCollectionCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    // A null game is stored, but the views keep what they last showed.
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    HomeCardParts::showGame(model, *headImg, *nameLab, *genreLab);
    welfareLab->setText(ZMChineseConvert::languageAutoConvert(model.label_name));
    // The badge shows only when recycle_discount is 0 and hide_discount_label is not 1. Both views
    // are set on every bind because a reused cell still carries the previous game's state.
    bool hidden = model.recycle_discount != 0 || model.hide_discount_label == 1;
    zkImg->setHidden(hidden);
    zkLab->setHidden(hidden);
    if (!hidden) {
        // With is_flash at 1 the badge takes flash_discount; with any other value it takes
        // discount.
        bool flash = model.is_flash == 1;
        zkLab->setAttributedText(HomeCardParts::discountBadge(flash ? model.flash_discount : model.discount, Gfx::Font::system(9)));
    }
}

void H5GameCollectionCell::toGameDetailVC()
{
    if (auto host = delegate.lock())
        host->game_toGameDetailVC(m_gameModel);
}
