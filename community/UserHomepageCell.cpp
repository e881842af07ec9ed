/*
 * Stacks an icon and a text label in the same space and lets setGameModel decide which one is
 * visible. initWithFrame has to run first, since setGameModel writes to both views.
 */
#include "community/UserHomepageCell.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void UserHomepageCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    const Gfx::Rect bounds = contentView()->bounds();
    headImg = UI::ImageView::make(bounds);
    headImg->layer().setCornerRadius(10);
    headImg->setClipsToBounds(true);
    contentView()->addSubview(headImg);
    numLab = UI::Label::make(bounds);
    numLab->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    numLab->setTextColor(ToolClass::colorWithHex(0x999999));
    numLab->setFont(Gfx::Font::boldSystem(14));
    numLab->setNumberOfLines(0);
    numLab->setTextAlignment(Gfx::TextAlignment::Center);
    numLab->layer().setCornerRadius(10);
    numLab->setClipsToBounds(true);
    contentView()->addSubview(numLab);
}

void UserHomepageCell::setGameModel(std::shared_ptr<GameModel> model)
{
    gameModel = std::move(model);
    if (!gameModel)
        return;
    // A nil name marks the summary item; an empty but non-nil name still counts as a game. Both
    // hidden flags are set on each call, so a recycled cell can switch from one look to the other.
    const bool game = !gameModel->gamename.isNil();
    headImg->setHidden(!game);
    numLab->setHidden(game);
    if (game) {
        headImg->setImageWithURL(gameModel->gameicon.utf8(), UI::Image::named("bt_place_head"));
        return;
    }
    // A count of 12 gives gameDetail(20), 12 and userCenter(509) joined; 0 gives the fixed text
    // 508.
    if (gameModel->goods_count != 0)
        numLab->setText(Fnd::Str(Fnd::format("%@%d%@", Fnd::Str(DetailTexts::gameDetail(20)), gameModel->goods_count,
            Fnd::Str(DetailTexts::userCenter(509)))));
    else
        numLab->setText(Fnd::Str(DetailTexts::userCenter(508)));
}
