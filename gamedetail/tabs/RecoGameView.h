#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class RecoGameViewDelegate;

// The recommended-games strip of a game ("猜你喜欢"): the games of its "like_game_list" but
// itself, four cells across without scrolling, and the end-of-list footer. A tap on a cell
// goes to the delegate.
class RecoGameView : public UI::View {
public:
    UI_OBJECT_IDENTITY(RecoGameView, UI::View)

    static std::shared_ptr<RecoGameView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    std::weak_ptr<RecoGameViewDelegate> delegate;

    // The games shown, in server order; cell i is the button tagged i.
    const std::vector<std::shared_ptr<GameModel>>& gameAry() const { return m_gameAry; }
    // The width of one cell, (W − 20) / 4.
    double w() const { return m_w; }
    // A tap on the cell tagged `tag`.
    void cellTap(std::int64_t tag);

private:
    void initSubview();

    std::vector<std::shared_ptr<GameModel>> m_gameAry;
    double m_w { 0 };
};
