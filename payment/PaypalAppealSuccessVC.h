#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace UI {
class Button;
class ViewController;
}

// The page that tells the user that a PayPal appeal was sent ("申诉成功"): a help button in the
// navigation bar that presents the customer-service hub, and a button back to the recharge
// page.
class PaypalAppealSuccessVC : public BaseVC {
public:
    UI_OBJECT(PaypalAppealSuccessVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_help();
    // Pops the stack to the recharge page in it, animated; nothing without one.
    void btnClick();
    void back() override { btnClick(); }

    // Presents the customer-service hub full screen over `opener`, in its own BaseNavVC.
    static void presentServiceHub(UI::ViewController& opener);

    const std::shared_ptr<UI::Button>& helpBtn() const { return m_helpBtn; }
    const std::shared_ptr<UI::Button>& bottomBtn() const { return m_bottomBtn; }

    double m_fontSize1 { 0 };
    double m_fontSize2 { 0 };
    double btnWidth { 0 };
    double btnHeight { 0 };

private:
    std::shared_ptr<UI::Button> m_helpBtn;
    std::shared_ptr<UI::Button> m_bottomBtn;
};
