#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Json.h"

// The purchase-service goods page. The page itself is still to be built; the recharge page's
// banners push it with their goods entry.
class PurchaseServiceVC : public BaseVC {
public:
    UI_OBJECT(PurchaseServiceVC, BaseVC)

    void setDict(Fnd::Json dict) { m_dict = std::move(dict); }
    const Fnd::Json& dict() const { return m_dict; }

private:
    Fnd::Json m_dict { Fnd::Json::object() };
};
