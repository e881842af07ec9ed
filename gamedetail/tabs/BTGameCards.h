#pragma once

#include <memory>

class GameModel;
class RebateView;
class RebateViewDelegate;
class WelfareView;
class WelfareViewDelegate;

namespace UI {
class View;
}

// The welfare and rebate cards of a BT game on a detail tab: at x 16, rounded, folded to their
// first height, or 0 high and hidden when the game has no such text. The tab places them.
class BTGameCards {
public:
    std::shared_ptr<WelfareView> welfare;
    std::shared_ptr<RebateView> rebate;

    // Both null for a game that is not a BT game (game_type 1).
    static BTGameCards make(UI::View& parent, const std::shared_ptr<GameModel>& game, const std::shared_ptr<WelfareViewDelegate>& welfareHost,
        const std::shared_ptr<RebateViewDelegate>& rebateHost);
};
