#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <array>
#include <memory>

namespace UI {
class ImageView;
class Label;
}

// The ticket row the coupon centre's voucher cells share: the ticket picture with the amount
// and its condition on its left part, the voucher's name and a second line beside them.
class VoucherTicketCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(VoucherTicketCell, BaseTableViewCell)

    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_content1;
    std::shared_ptr<UI::Label> m_content2;

protected:
    // The cell's 0xF1F1F1 ground, the ticket `picture` at (15s, 5s), the amount column (the
    // condition at `conditionX`), the name and second lines, with their placeholders.
    void buildTicket(const char* picture, double conditionX);
    // The amount (fonts by its size class, the condition's from `conditionSizes`), "use_cdt"
    // and "coupon_name", converted; with `range` also "·<range>" on the second line.
    void fillTexts(const Fnd::Json& dict, const std::array<double, 3>& conditionSizes, bool range);
};
