/*
 * Shows the games recommended beside a given game as a row of tappable cells. The factory fixes
 * the cell width and filters the list before it builds the subviews, because the cells are laid
 * out from both. Each button carries its index in the list as its tag, and a tap turns that index
 * back into a game for the delegate. The list is filled only in the factory, so the tags stay
 * valid for the life of the view.
 */
#include "gamedetail/tabs/RecoGameView.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "gamedetail/tabs/RecoGameViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<RecoGameView> RecoGameView::make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game)
{
    auto view = UI::alloc<RecoGameView>();
    view->initWithFrame(frame);
    // On a screen 375 wide this is 355 / 4 = 88.75, so the fourth cell ends at 365, ten points
    // from the right edge.
    view->m_w = (DetailViews::screenWidth() - 20) / 4;
    const Fnd::Str shown = game ? game->gameid : Fnd::Str();
    // A null game gives a missing list, which leaves the strip with its heading and footer but no
    // cells.
    const Fnd::Json& list = game ? game->like_game_list : Fnd::Json::missing();
    if (list.isArray()) {
        for (const auto& entry : list.items()) {
            auto like = GameModel::modelWithDict(entry);
            // The page's own game is never recommended to itself.
            if (like->gameid.utf8() != shown.utf8())
                view->m_gameAry.push_back(like);
        }
    }
    view->initSubview();
    return view;
}

void RecoGameView::initSubview()
{
    const double width = DetailViews::screenWidth();
    setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::box(this, { 0, 0, width, 5 }, 0xF2F2F2);
    DetailViews::label(this, { 20, 20, 250, 25 }, DetailTexts::converted(DetailTexts::gameDetail(50)), Gfx::Font::boldSystem(18), 0x232323)
        ->setAdjustsFontSizeToFitWidth(true);
    DetailViews::box(this, { 0, 50, width, 0.5 }, 0xF2F2F2);
    // The buttons belong to this view, so a strong pointer in their actions would keep the view
    // alive in a cycle.
    std::weak_ptr<RecoGameView> weakSelf = sharedAs<RecoGameView>();
    for (std::size_t i = 0; i < m_gameAry.size(); ++i) {
        const GameModel& game = *m_gameAry[i];
        const auto tag = static_cast<std::int64_t>(i);
        auto cell = DetailViews::button(this, { 10 + static_cast<double>(i) * m_w, 60.5, m_w, 120 }, Fnd::Str(), Gfx::Font::system(13), 0,
            [weakSelf, tag] {
                if (auto self = weakSelf.lock())
                    self->cellTap(tag);
            });
        cell->setTag(tag);
        auto icon = DetailViews::picture(cell.get(), { (m_w - 60) / 2, 0, 60, 60 }, nullptr);
        icon->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
        DetailViews::round(*icon, 12);
        DetailViews::label(cell.get(), { 5, 68, m_w - 10, 20 }, DetailTexts::converted(game.gamename), Gfx::Font::system(13), 0x333333,
            Gfx::TextAlignment::Center);
        std::string pill;
        // Types 1 and 2 show the game's own label and type 3 a fixed text; another type leaves the
        // text empty.
        if (game.game_type == 1 || game.game_type == 2)
            pill = game.bottom_label.utf8();
        else if (game.game_type == 3)
            pill = DetailTexts::home(15);
        auto pillLabel = DetailViews::label(cell.get(), { (m_w - 60) / 2, 93, 60, 20 }, DetailTexts::converted(pill), Gfx::Font::system(11),
            0x288DFF, Gfx::TextAlignment::Center);
        pillLabel->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
        DetailViews::round(*pillLabel, 10);
    }
    DetailViews::endOfList(this, { 0, 180, width, 100 });
}

void RecoGameView::cellTap(std::int64_t tag)
{
    // The method is public, so the tag is checked before it is used as an index.
    if (tag < 0 || tag >= static_cast<std::int64_t>(m_gameAry.size()))
        return;
    if (auto host = delegate.lock())
        host->recoGameView_to_gameDetial(m_gameAry[static_cast<std::size_t>(tag)]);
}
