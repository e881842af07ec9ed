#pragma once

// Told by a limited-time voucher cell when its count-down reaches the opening time.
class GoodVoucherCellDelegate {
public:
    virtual ~GoodVoucherCellDelegate() = default;
    virtual void timeEndUpdateList() = 0;
};
