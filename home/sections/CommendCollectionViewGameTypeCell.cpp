/*
 * Builds a game tile once and refills it for each game. initWithFrame creates the icon, the name,
 * the badge and a transparent button over them; setGameModel stores the game and updates the first
 * three. A tap goes from the button through toGameDetailVC to the delegate, with the stored game.
 * The layout is computed from the screen and not from the frame passed in, so the host has to give
 * its items a matching width.
 */
#include "home/sections/CommendCollectionViewGameTypeCell.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(CommendCollectionViewGameTypeCell)

void CommendCollectionViewGameTypeCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto& screen = UI::Screen::main();
    // A third of the screen less 20 points, as the genre module sizes its items: a width of 375
    // gives 355 / 3, about 118.3.
    const double cellWidth = static_cast<float>((screen.width() - 20) / 3);
    const double side = screen.fit(80);

    headImg = UI::ImageView::make(Gfx::Rect { (cellWidth - side) / 2, screen.fit(10), side, side });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(screen.fit(15));
    headImg->setClipsToBounds(true);
    contentView()->addSubview(headImg);

    const Gfx::Rect icon = headImg->frame();
    nameLab = UI::Label::make({ icon.x(), icon.maxY() + screen.fit(5), icon.width(), screen.fit(18) });
    nameLab->setFont(Gfx::Font::system(screen.fit(13)));
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    nameLab->setTextColor(Gfx::Color::rgb(0x333333));
    contentView()->addSubview(nameLab);

    // The badge starts just right of the icon's middle and above its top. At a scale of 1 it ends
    // 55 points from the middle, 15 past the icon's edge, so it is a sibling of the icon, which
    // clips its own content.
    genreLab = UI::Label::make({ icon.x() + icon.width() / 2 + screen.fit(5), icon.y() - screen.fit(5), screen.fit(50), screen.fit(18) });
    genreLab->setFont(Gfx::Font::boldSystem(screen.fit(10)));
    genreLab->setTextAlignment(Gfx::TextAlignment::Center);
    genreLab->setTextColor(Gfx::Color::whiteColor());
    genreLab->setBackgroundColor(Gfx::Color::rgb(0xFF5543));
    genreLab->setText(ZMChineseConvert::languageAutoConvert("赠代金券"));
    genreLab->layer().setBorderWidth(0.5);
    genreLab->layer().setBorderColor(Gfx::Color::whiteColor());
    // Rounded but for the bottom-left corner.
    genreLab->layer().setCornerRadius(screen.fit(18));
    genreLab->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY | UI::Layer::MaxXMaxY);
    genreLab->setClipsToBounds(true);
    genreLab->setHidden(true);
    contentView()->addSubview(genreLab);

    // Added last, so it lies over the other views and receives the taps.
    tapButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    tapButton->setFrame({ 0, 0, cellWidth, screen.fit(137) });
    tapButton->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<CommendCollectionViewGameTypeCell> weak = sharedAs<CommendCollectionViewGameTypeCell>();
    tapButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->toGameDetailVC();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(tapButton);
}

void CommendCollectionViewGameTypeCell::setGameModel(const std::shared_ptr<GameModel>& game)
{
    gameModel = game;
    // A null game clears the stored model, while the views keep their contents.
    if (!game)
        return;
    headImg->setImageWithURL(game->gameicon.utf8(), UI::Image::named("bt_place_head"));
    nameLab->setText(ZMChineseConvert::languageAutoConvert(game->gamename));
    // Set both ways on each fill, so a reused tile does not keep the badge of an earlier game.
    genreLab->setHidden(game->has_coupon != 1);
}

void CommendCollectionViewGameTypeCell::toGameDetailVC()
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(gameModel);
}
