#pragma once

// The owner of the rebate card.
class RebateViewDelegate {
public:
    virtual ~RebateViewDelegate() = default;
    // The card's height changed by `delta` ("rebate").
    virtual void showMoreRebate(double delta, const char* name) = 0;
    // The apply button.
    virtual void rebateView_toApply() = 0;
};
