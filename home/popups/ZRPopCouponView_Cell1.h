#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class Label;
}

// One voucher of the new-user pop-up on its ticket: the amount, its condition, the voucher's
// name and where it counts.
class ZRPopCouponView_Cell1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(ZRPopCouponView_Cell1, BaseTableViewCell)

    static constexpr const char* reuseIdentifier = "ZRPopCouponView_Cell1";

    void initSubview() override;
    // A voucher of "coupon_list" ("amount", "use_cdt", "coupon_name", "range"); null is ignored.
    void setCellData(const Fnd::Json& coupon);

    const std::shared_ptr<UI::Label>& amountLabel() const { return m_label1; }
    const std::shared_ptr<UI::Label>& conditionLabel() const { return m_label2; }
    const std::shared_ptr<UI::Label>& nameLabel() const { return m_content1; }
    const std::shared_ptr<UI::Label>& rangeLabel() const { return m_content2; }

private:
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_content1;
    std::shared_ptr<UI::Label> m_content2;
};
