#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

// The recharge-success banner: a full-screen view over the visible screen showing the first
// ad of the global setting rechargeAdList, which it reads itself.
class RechargeSuccessBannerView : public UI::View {
public:
    UI_OBJECT(RechargeSuccessBannerView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The ad shown: the first entry of rechargeAdList (missing when the list is empty).
    const Fnd::Json& ad() const { return m_ad; }

private:
    Fnd::Json m_ad { Fnd::Json::missing() };
};
