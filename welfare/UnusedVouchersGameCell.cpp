/*
 * Lays out up to three games side by side and reports taps on them. The views are built once and
 * kept in arrays that share the slot index with the games, so setData only swaps contents. A tap
 * travels as a tag from the button to toGameDetailVC, which turns it back into the index and
 * passes the game to the delegate.
 */
#include "welfare/UnusedVouchersGameCell.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "welfare/UnusedVouchersGameCellDelegate.h"

namespace {

constexpr std::int64_t firstSlotTag = 1001;

}

void UnusedVouchersGameCell::initSubview()
{
    auto s = [](double value) { return UI::Screen::fitted(value); };
    setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    UI::View* content = contentView().get();
    std::weak_ptr<UnusedVouchersGameCell> weak = sharedAs<UnusedVouchersGameCell>();
    for (int slot = 0; slot < slots; ++slot) {
        const auto k = static_cast<std::size_t>(slot);
        // Slots start at 34, 154 and 274 before fitting; each is 70 wide, which leaves gaps of 50.
        const double x = s(34) + slot * s(120);
        m_headImg[k] = DetailViews::picture(content, { x, 0, s(70), s(70) }, UI::Image::named("bt_place_head"));
        DetailViews::round(*m_headImg[k], s(15));
        m_gameLab[k] = DetailViews::label(content, { x, m_headImg[k]->frame().maxY() + s(5), s(70), s(22) }, Fnd::Str(),
            Gfx::Font::boldSystem(s(16)), 0x222222, Gfx::TextAlignment::Center);
        m_typeLab[k] = DetailViews::label(content, { x, m_gameLab[k]->frame().maxY(), s(70), s(16) }, Fnd::Str(), Gfx::Font::system(s(12)),
            0x808080, Gfx::TextAlignment::Center);
        const std::int64_t tag = firstSlotTag + slot;
        // Created last in its slot so that it lies over the picture and both labels and takes the
        // taps. It reaches down to the genre label's lower edge, 70 + 5 + 22 + 16 = 113 before
        // fitting.
        m_buttons[k] = DetailViews::button(content, { x, 0, s(70), m_typeLab[k]->frame().maxY() }, Fnd::Str(), Gfx::Font::system(12), 0x000000,
            [weak, tag] {
                if (auto self = weak.lock())
                    self->toGameDetailVC(tag);
            });
        m_buttons[k]->setBackgroundColor(Gfx::Color::clear());
        m_buttons[k]->setTag(tag);
    }
}

void UnusedVouchersGameCell::setData(std::shared_ptr<GameModel> model1, std::shared_ptr<GameModel> model2, std::shared_ptr<GameModel> model3)
{
    m_games = { std::move(model1), std::move(model2), std::move(model3) };
    for (std::size_t k = 0; k < m_games.size(); ++k) {
        const auto& game = m_games[k];
        // Visibility is set in both directions because a reused cell may have had this slot empty
        // before. The button stays in place; toGameDetailVC ignores its tap when there is no game.
        m_headImg[k]->setHidden(!game);
        m_gameLab[k]->setHidden(!game);
        m_typeLab[k]->setHidden(!game);
        if (!game)
            continue;
        m_headImg[k]->setImageWithURL(game->gameicon.utf8(), UI::Image::named("bt_place_head"));
        m_gameLab[k]->setText(ZMChineseConvert::languageAutoConvert(game->gamename));
        m_typeLab[k]->setText(ZMChineseConvert::languageAutoConvert(game->genre_str));
    }
}

void UnusedVouchersGameCell::toGameDetailVC(std::int64_t tag)
{
    // Tags outside 1001 to 1003 are dropped before they can index the array; 1002, for example,
    // gives index 1.
    if (tag < firstSlotTag || tag >= firstSlotTag + slots)
        return;
    const auto& game = m_games[static_cast<std::size_t>(tag - firstSlotTag)];
    if (!game)
        return;
    if (auto host = delegate.lock())
        host->game_toGameDetailVC(game);
}
