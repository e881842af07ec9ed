#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The returning-user gift pop-up over a veil: the points (data.intergral), the coupon names
// (data.coupon_names) and the text (data.content) of a "userrecall_vip_mt" reply; its claim
// button sends "userrecall_receive" with data.mt_record_id and closes on "ok" (else the
// reply's message is shown). The close button removes it.
class UserGoHomeView : public UI::View {
public:
    UI_OBJECT(UserGoHomeView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The whole reply.
    void setData(const Fnd::Json& reply);
    const Fnd::Json& data() const { return m_reply; }

    void receive();
    void close();

    const std::shared_ptr<UI::Button>& receiveButton() const { return m_receiveButton; }

private:
    Fnd::Json m_reply { Fnd::Json::missing() };
    std::shared_ptr<UI::Label> m_points;
    std::shared_ptr<UI::Label> m_coupons;
    std::shared_ptr<UI::Label> m_content;
    std::shared_ptr<UI::Button> m_receiveButton;
};
