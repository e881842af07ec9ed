#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class Label;
}

// One granted voucher of the signed-edition pop-up: its amount and the word "代金券" on a ticket.
class SignAppUserGetCouponView_Cell1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(SignAppUserGetCouponView_Cell1, BaseTableViewCell)

    static constexpr const char* reuseIdentifier = "SignAppUserGetCouponView_Cell1";

    void initSubview() override;
    // The amount as text; null is ignored.
    void setCellData(const Fnd::Json& amount);

    const std::shared_ptr<UI::Label>& amountLabel() const { return m_label1; }
    const std::shared_ptr<UI::Label>& wordLabel() const { return m_content1; }

private:
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_content1;
};
