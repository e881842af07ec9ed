#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace Svc {
struct ChatParams;
}

namespace UI {
class ScrollView;
}

// The recharge failure page, pushed by the recharge page when the server reports repeated
// failed payments: the advice to change the pay channel and the customer-service panel,
// whose tap area enters the customer-service chat.
class RechargeErrorVC : public BaseVC {
public:
    UI_OBJECT(RechargeErrorVC, BaseVC)

    RechargeErrorVC();
    ~RechargeErrorVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initUI();
    // Enters the customer-service chat with chatParams().
    void btnClick();
    // The chat's parameter record for the logged-in user, or for a guest.
    static Svc::ChatParams chatParams();

    const std::shared_ptr<UI::ScrollView>& scrollView() const { return m_scrollView; }

private:
    std::shared_ptr<UI::ScrollView> m_scrollView;
};
