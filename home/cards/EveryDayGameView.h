#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

class GameModel;

namespace UI {
class Label;
}

// The daily-game pop-up: a card with a sample game, its tags and a coupon, a download button
// and a close button; both buttons close it. Counts itself as an open pop-up until it closes.
class EveryDayGameView : public UI::View {
public:
    UI_OBJECT(EveryDayGameView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // The coupon's amount: bold 120 for one character, else bold 80 (scaled).
    void setAmount(const Fnd::Str& amount);
    // −1 on the pop-up count (once), then removes the view.
    void close();
    void getUserGoHomeGiftClick() { }

    std::shared_ptr<GameModel> gameModel;
    Fnd::Json m_dataArray { Fnd::Json::array() };
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_label3;

private:
    void buildCard();

    bool m_closed { false };
};
