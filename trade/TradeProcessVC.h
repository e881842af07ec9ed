#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/ScrollView.h"

#include <memory>

class NavView;

namespace UI {
class ScrollView;
}

// "转移须知": one long picture of how a traded account is handed over, under a see-through
// bar.
class TradeProcessVC : public BaseVC, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(TradeProcessVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initSubview();
    void initBarManager();
    void scrollViewDidScroll(UI::ScrollView&) override { }

    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<NavView>& navView() const { return m_navView; }

private:
    std::shared_ptr<NavView> m_navView;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
};
