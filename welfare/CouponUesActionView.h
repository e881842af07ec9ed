#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

class CardModel;
class MobUseActionViewDelegate;

namespace Gfx {
class AttributedText;
}

namespace UI {
class Button;
class Label;
}

// The voucher use sheet, over a whole navigation controller's view: a white panel on a dimmed
// background with the voucher's range, expiry and condition and three steps for using it.
// A general voucher ("gameid" "0") underlines the bracketed exception of its range in red and
// its range line presents the excluded games; any other voucher also gets "游戏详情", which
// hands the voucher to the delegate and removes the sheet. A tap beside the panel removes it.
class CouponUesActionView : public UI::View {
public:
    UI_OBJECT(CouponUesActionView, UI::View)

    static std::shared_ptr<CouponUesActionView> makeWithCard(const Gfx::Rect& frame, std::shared_ptr<CardModel> card);

    // The range line of a general voucher: "可用范围：" and the range, the exception inside its
    // brackets underlined in 0xFF0000 (nothing when the range ends at its bracket).
    static Gfx::AttributedText generalRangeText(const std::string& range);

    void setDelegate(const std::shared_ptr<MobUseActionViewDelegate>& delegate) { m_delegate = delegate; }

    void initSubview(const std::string& note);
    void know();
    void downGame();
    void to_unusedGames();

    const std::shared_ptr<CardModel>& cardModel() const { return m_cardModel; }
    const std::shared_ptr<UI::View>& panel() const { return m_panel; }
    const std::shared_ptr<UI::Label>& rangeLabel() const { return m_rangeLabel; }
    const std::shared_ptr<UI::Button>& knowButton() const { return m_knowButton; }
    // Null for a general voucher.
    const std::shared_ptr<UI::Button>& gameButton() const { return m_gameButton; }

private:
    std::shared_ptr<UI::Label> createNum(const std::string& digit);

    std::shared_ptr<CardModel> m_cardModel;
    std::weak_ptr<MobUseActionViewDelegate> m_delegate;
    std::shared_ptr<UI::View> m_panel;
    std::shared_ptr<UI::Label> m_rangeLabel;
    std::shared_ptr<UI::Button> m_knowButton;
    std::shared_ptr<UI::Button> m_gameButton;
};
