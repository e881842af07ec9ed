#pragma once

#include "platform/foundation/Forward.h"
#include "screenparts/payment/PayChoiceCell.h"

#include <memory>
#include <string>
#include <vector>

// One pay channel, sub-channel or currency of the channel sheets, its row laid out for a
// height of 270 / max(n, 5) for n choices.
class RechargePayTypeCell : public PayChoiceCell {
public:
    UI_OBJECT_IDENTITY(RechargePayTypeCell, PayChoiceCell)

    static constexpr const char* reuseIdentifier = "RechargePayTypeCell";
    static std::shared_ptr<RechargePayTypeCell> initWithReuseIdentifier(const std::string& identifier);

    // The layout height of a row of a list of that many choices (single precision).
    static float layoutHeight(std::size_t count);
    // The logo of a name ("recharge_type_22.png"); "" for a name without one.
    static std::string logoName(const std::string& name);

    // Lays out and fills row `showIndex` of `names`; with `isImage` the logo shows, else the
    // name starts at the left edge. An empty list hides the row's content.
    void setShowDate(const std::vector<std::string>& names, int showIndex, bool isImage);

protected:
    Gfx::Rect logoFrameAtCreation() const override { return { 15, 12, 24, 24 }; }
    Gfx::Font nameFont() const override;
};
