#pragma once

#include "vip/SteadySignCardView.h"

#include <string>
#include <vector>

// The two installable editions of the client ("稳定版安装", "至尊版下载") in the order their
// install links are usable, with the "去领券" badges of the editions that bring a coupon. The
// list is read again at each tap.
class DownSteadySignAppView : public SteadySignCardView {
public:
    UI_OBJECT(DownSteadySignAppView, SteadySignCardView)

    // "1" while installUrlTestFightApp is usable, then "2" while installUrlPersonSignApp is.
    static std::vector<std::string> editionList();
    void installClick(UI::Button& sender) override;

    const std::shared_ptr<UI::Label>& couponBadge(int index) const { return m_badges[index]; }

protected:
    void initSubview() override;

private:
    std::shared_ptr<UI::Label> m_badges[2];
};
