/*
 * Lays out one game as a card and hands taps on its button to the list's block, together with the
 * stored game and index path. initSubview must run before setGameData, which writes into the views
 * it creates.
 */
#include "catalogue/ReserveMyGameCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void ReserveMyGameCell::initSubview()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<ReserveMyGameCell> weak = sharedAs<ReserveMyGameCell>();
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xEFEFEF));
    auto card = UI::View::make({ 15, 9, W - 30, 98 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(7);
    card->setClipsToBounds(true);
    contentView()->addSubview(card);

    ReserveRowParts::addTexts(parts, *card, { 10, 14, 64, 64 }, W - 150);
    const Gfx::Rect icon = parts.headImg->frame();
    // On a screen 375 wide the card is 345 wide and the button spans x 283 to 335 and y 26 to 50.
    ReserveRowParts::addButton(parts, *card, { card->frame().width() - 62, icon.y() + icon.height() / 2 - 20, 52, 24 }, { 1, 0 },
        { 0, 0, 55, 24 }, 12, "预约", [weak] {
            // The cell owns the button and the button owns this action, so a strong pointer would
            // keep the cell alive for good.
            if (auto self = weak.lock())
                self->addAttend();
        });
}

void ReserveMyGameCell::setGameData(const Fnd::Json& game)
{
    m_gameData = game;
    ReserveRowParts::showGame(parts, game, 4, 24);
    ReserveRowParts::showStatus(parts, game["status"], "预约");
}

void ReserveMyGameCell::addAttend()
{
    if (m_attendClick)
        m_attendClick(m_gameData, m_indexPath);
}
