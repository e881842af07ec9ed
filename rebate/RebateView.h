#pragma once

#include "gamedetail/tabs/HtmlFoldCard.h"

#include <memory>

class GameModel;
class RebateViewDelegate;

namespace UI {
class Button;
}

// The rebate card of BT games: the limited-time and standing rebate texts (server HTML),
// folded to 165 points, with an apply button. Least form: the rebate rules' own layout is
// still to be built.
class RebateView : public HtmlFoldCard {
public:
    UI_OBJECT_IDENTITY(RebateView, HtmlFoldCard)

    static std::shared_ptr<RebateView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

    std::weak_ptr<RebateViewDelegate> delegate;
    void toApply();
    const std::shared_ptr<UI::Button>& applyBtn() const { return m_applyBtn; }

protected:
    void reportShowMore(double delta) override;

private:
    std::shared_ptr<UI::Button> m_applyBtn;
};
