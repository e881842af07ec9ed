/*
 * Shows a played game as a rounded icon over a centred name, in fixed points that do not scale
 * with the screen. The views are made once with a placeholder picture, and each bind replaces the
 * picture and the text.
 */
#include "channels/H5PlayedGameCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void H5PlayedGameCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    // The same 60 by 70 that H5GameVC returns as the item size for this strip; change them
    // together.
    auto holder = UI::View::make(Gfx::Rect { 0, 0, 60, 70 });
    holder->setBackgroundColor(Gfx::Color::clear());
    contentView()->addSubview(holder);

    headImg = UI::ImageView::make(Gfx::Rect { 5, 2, 50, 50 });
    headImg->layer().setCornerRadius(15);
    // Without clipping, the picture would keep square corners despite the layer's radius.
    headImg->setClipsToBounds(true);
    headImg->setUserInteractionEnabled(true);
    holder->addSubview(headImg);

    nameLab = UI::Label::make(Gfx::Rect { 0, 52, 60, 20 });
    nameLab->setFont(Gfx::Font::system(10));
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    nameLab->setTextColor(ToolClass::colorWithHex(0x333333));
    holder->addSubview(nameLab);

    // The placeholder until a game is bound.
    headImg->setImage(UI::Image::named("bt_place_head"));
}

void H5PlayedGameCell::setGameModel(std::shared_ptr<GameModel> game)
{
    m_gameModel = std::move(game);
    if (!m_gameModel)
        return;
    headImg->setImageWithURL(m_gameModel->gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(m_gameModel->gamename));
}
