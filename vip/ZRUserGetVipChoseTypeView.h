#pragma once

#include "vip/VipPayTypeSheet.h"
#include "vip/ZRUserGetVipChoseTypeView_1Delegate.h"

#include <memory>
#include <string>
#include <vector>

class ZRUserGetVipChoseTypeViewDelegate;

// The member pay-type chooser: five pay types over a dimmed screen; "MyCard" opens the MyCard
// sheet inside it, whose choice goes on to the delegate. Other rows do nothing; a choice leaves
// it open. "关闭", a tap on the dimmed area or the MyCard sheet's close request removes it.
class ZRUserGetVipChoseTypeView : public VipPayTypeSheet, public ZRUserGetVipChoseTypeView_1Delegate {
public:
    UI_OBJECT(ZRUserGetVipChoseTypeView, VipPayTypeSheet)

    void payTypeCloseClick();
    void blackPayTypeViewClick() override;
    void chosePayType_1(const Fnd::Str& payType, const Fnd::Str& codeId) override;
    void ZRUserGetVipChoseTypeView_1_close() override;

    std::weak_ptr<ZRUserGetVipChoseTypeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<ZRUserGetVipChoseTypeViewDelegate> value) { delegate = std::move(value); }

    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

protected:
    std::vector<std::string> payTypeRows() const override;
    double dimming() const override { return 0.5; }
    double listHeight() const override { return 270; }
    void addPanelButton(UI::View& panel) override;
    void chosen(const std::string& row) override;

private:
    std::shared_ptr<UI::Button> m_closeButton;
};
