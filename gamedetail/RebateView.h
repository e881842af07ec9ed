#pragma once

#include "gamedetail/HtmlFoldCard.h"

#include <memory>

class GameModel;
class RebateViewDelegate;

namespace UI {
class Button;
}

// The "充值回馈" card of BT games: the limited-time and standing rebate texts (server HTML,
// joined directly), folded to 165 points, with the apply button "申请回馈". When both texts
// are empty nothing is built; the containers then hide the card at 0 high.
class RebateView : public HtmlFoldCard {
public:
    UI_OBJECT_IDENTITY(RebateView, HtmlFoldCard)

    static std::shared_ptr<RebateView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    std::weak_ptr<RebateViewDelegate> delegate;
    void toApply();
    const std::shared_ptr<UI::Button>& applyBtn() const { return m_applyBtn; }
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }

protected:
    void reportShowMore(double delta) override;

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::Button> m_applyBtn;
};
