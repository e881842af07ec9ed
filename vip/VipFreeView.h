#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

// The trial-ended pop-up: "购买体验" pushes the purchase page with the term, prices and pay
// channels given to setPayType; "暂不购买" and a tap outside the card close it.
class VipFreeView : public UI::View {
public:
    UI_OBJECT(VipFreeView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void initUI();
    // Keeps the four values (a copy of the list) for the purchase page.
    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd, const std::vector<std::string>& paySort);
    void toVipPayVC();
    void closeClick();

private:
    Fnd::Str m_payType;
    Fnd::Str m_numCny;
    Fnd::Str m_numTwd;
    std::vector<std::string> m_pay_sort;
};
