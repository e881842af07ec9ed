#pragma once

#include "vip/VipPayTypeSheet.h"

#include <memory>
#include <string>
#include <vector>

class ZRUserGetVipChoseTypeView_1Delegate;

// The MyCard chooser sheet: four MyCard methods reported as pay type "4" with the sub-code
// "28", "1", "2" or "0"; a choice leaves it open. Its back button slides it away and removes
// it; a tap outside the panel tells the delegate first and only hides its layer.
class ZRUserGetVipChoseTypeView_1 : public VipPayTypeSheet {
public:
    UI_OBJECT(ZRUserGetVipChoseTypeView_1, VipPayTypeSheet)

    void blackClick();
    void blackPayTypeViewClick() override;

    std::weak_ptr<ZRUserGetVipChoseTypeView_1Delegate> delegate;
    void setDelegate(std::weak_ptr<ZRUserGetVipChoseTypeView_1Delegate> value) { delegate = std::move(value); }

    const std::shared_ptr<UI::Button>& backButton() const { return m_backButton; }

protected:
    std::vector<std::string> payTypeRows() const override;
    double dimming() const override { return 0; }
    double listHeight() const override { return 325; }
    void addPanelButton(UI::View& panel) override;
    void chosen(const std::string& row) override;

private:
    std::shared_ptr<UI::Button> m_backButton;
};
