#pragma once

#include "platform/foundation/Json.h"
#include "welfare/VoucherCountDownCell.h"

// A simpler limited-time voucher row that no screen shows: the ticket with its texts and the
// opening date, and a count-down to the target that `setConfigWithSecond` gives. Its timer
// runs from creation until the count-down ends or the cell leaves its superview; it does not
// start again.
class GoodVoucherCell_1 : public VoucherCountDownCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherCell_1, VoucherCountDownCell)

    void initSubview() override;
    // Fills the texts when the dictionary has a status; the count-down is left as it is.
    void setDict(const Fnd::Json& dict);
};
