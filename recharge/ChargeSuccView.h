#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace UI {
class Button;
class Label;
}

class ChargeSuccViewDelegate;

// The dimmed pop-up after a completed recharge (or, kind 2, an exchange) of coins: the amount,
// a left button that tells the delegate (1 show the record, 2 share) and closes, and a right
// button that only closes. A tap on the dimmed area does nothing.
class ChargeSuccView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ChargeSuccView, UI::View)

    static constexpr std::int32_t exchangeKind = 2;

    static std::shared_ptr<ChargeSuccView> make(const Gfx::Rect& frame, const Fnd::Str& num, std::int32_t type);

    void initSubview(const Fnd::Str& num, std::int32_t type);
    void to_check();
    void to_share();
    void close();

    std::weak_ptr<ChargeSuccViewDelegate> delegate;
    void setDelegate(std::weak_ptr<ChargeSuccViewDelegate> value) { delegate = std::move(value); }

    const std::shared_ptr<UI::View>& card() const { return m_card; }
    const std::shared_ptr<UI::Label>& headerLabel() const { return m_header; }
    const std::shared_ptr<UI::Label>& amountLabel() const { return m_amount; }
    const std::shared_ptr<UI::Button>& leftButton() const { return m_left; }
    const std::shared_ptr<UI::Button>& rightButton() const { return m_right; }

private:
    void tell(std::int32_t which);

    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::Label> m_header;
    std::shared_ptr<UI::Label> m_amount;
    std::shared_ptr<UI::Button> m_left;
    std::shared_ptr<UI::Button> m_right;
};
