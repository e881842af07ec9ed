#pragma once

#include "vip/SteadySignCardView.h"

// The edition card with two purchase buttons: the edition's pay page (without price or
// channels) or the membership centre, presented; the pop-up then always closes.
class GetSteadySignPopView : public SteadySignCardView {
public:
    UI_OBJECT(GetSteadySignPopView, SteadySignCardView)

    void installClick(UI::Button& sender) override;

protected:
    void initSubview() override;
};
