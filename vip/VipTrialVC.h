#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class ScrollView;
class View;
}

// The membership trial page: the eight benefits with their detail pop-up and "立即试用", which
// asks for the one-time trial on every tap. Granted, the page closes, the membership-opened
// pop-up shows over what remains and `getTrialVipsuccess` runs.
class VipTrialVC : public BaseVC {
public:
    UI_OBJECT(VipTrialVC, BaseVC)

    static constexpr int benefitCount = 8;
    static constexpr int firstBenefitTag = 9001;

    void viewDidLoad() override;
    void addView1();
    void addView2();
    // Shows the detail of the benefit of the button's tag.
    void showInfoView(const UI::Button& sender);
    void closeInfoView();
    void toPay();
    void getUserVipTester();

    std::function<void()> getTrialVipsuccess;

    const std::shared_ptr<UI::View>& infoView() const { return m_infoView; }
    const std::shared_ptr<UI::Button>& trialButton() const { return m_trialButton; }
    const std::shared_ptr<UI::Button>& benefitButton(int index) const { return m_benefitButtons.at(index); }

private:
    void trialReply(const Fnd::Json& reply);

    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::View> m_view1;
    std::shared_ptr<UI::View> m_view2;
    std::shared_ptr<UI::View> m_infoView;
    std::shared_ptr<UI::Button> m_trialButton;
    std::array<std::shared_ptr<UI::Button>, benefitCount> m_benefitButtons;
    std::array<std::string, benefitCount> m_imgNameArray;
    std::array<std::string, benefitCount> m_titleArray;
    std::array<std::string, benefitCount> m_contentArray;
};
