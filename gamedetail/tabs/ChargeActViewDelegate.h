#pragma once

#include <memory>

class ActModel;
class ChargeActView;

// The owner of an activity card.
class ChargeActViewDelegate {
public:
    virtual ~ChargeActViewDelegate() = default;
    virtual void chargeActView_to_actDetail(const std::shared_ptr<ActModel>& act, ChargeActView& view) = 0;
    // The card's height changed by `delta` ("act").
    virtual void chargeActView_showMore(double delta, const char* name, ChargeActView& view) = 0;
    virtual void chargeActView_toH5ApplyPrize(ChargeActView&) { }
};
