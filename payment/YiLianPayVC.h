#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>

// The bank-card quick-pay page for saved cards. Still to be built: it keeps what its opener sets.
class YiLianPayVC : public BaseVC {
public:
    UI_OBJECT(YiLianPayVC, BaseVC)

    void setCurrency_code(const Fnd::Str& value) { currency_code = value; }
    void setPayType(std::int32_t value) { payType = value; }
    void setAmountStr(const Fnd::Str& value) { amountStr = value; }
    void setIsPay(bool value) { isPay = value; }

    Fnd::Str currency_code;
    std::int32_t payType { 0 };
    Fnd::Str amountStr;
    bool isPay { false };
};
