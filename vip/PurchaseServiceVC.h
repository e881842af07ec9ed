#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Json.h"

// The pay page of one goods entry of the recharge page's purchase banners. The page itself is
// still to be built; it keeps the entry it is given.
class PurchaseServiceVC : public BaseVC {
public:
    UI_OBJECT(PurchaseServiceVC, BaseVC)

    void setDict(const Fnd::Json& dict) { m_dict = dict; }
    const Fnd::Json& dict() const { return m_dict; }

private:
    Fnd::Json m_dict;
};
