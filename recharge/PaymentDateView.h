#pragma once

#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class ImageView;
class Label;
}

// The payment-day explanation sheet of the recharge page: a dark mask, a white panel with
// rounded top corners, six rule lines whose "(…)" stretches show in red, "去充值", the
// payment-day picture (to the membership centre) and the reward notice. Made once and then
// only hidden and shown.
class PaymentDateView : public UI::View {
public:
    UI_OBJECT(PaymentDateView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // "去充值": pays through the recommended channel; the sheet stays open.
    std::function<void()> toRecharge;
    // The picture: the membership centre.
    std::function<void()> toVipCenter;

    // Shows line i in label i (lines from the sixth on all go to the last label); the labels
    // without a line are hidden.
    void showLines(const std::vector<std::string>& lines);
    void setPicture(const std::string& url);
    // One rule line with its highlights: the first in 0xFF5342, the others in 0xFF5543.
    static void setPaymentDateLabelColor(UI::Label& label, const std::string& line);

    const std::array<std::shared_ptr<UI::Label>, 6>& lineLabels() const { return m_lines; }
    const std::shared_ptr<UI::Button>& rechargeButton() const { return m_toRecharge; }

private:
    std::shared_ptr<UI::View> m_panel;
    std::array<std::shared_ptr<UI::Label>, 6> m_lines;
    std::shared_ptr<UI::Button> m_toRecharge;
    std::shared_ptr<UI::ImageView> m_picture;
};
