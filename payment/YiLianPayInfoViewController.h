#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <memory>

// The bank-card details page of a first bank-card payment. Still to be built: it keeps what its
// opener sets.
class YiLianPayInfoViewController : public BaseVC {
public:
    UI_OBJECT(YiLianPayInfoViewController, BaseVC)

    void setCurrency_code(const Fnd::Str& value) { currency_code = value; }
    void setPayType(std::int32_t value) { payType = value; }
    void setAmountStr(const Fnd::Str& value) { amountStr = value; }

    Fnd::Str currency_code;
    std::int32_t payType { 0 };
    Fnd::Str amountStr;
};
