#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

namespace UI {
class TableView;
}

// "我的银行卡": the saved bank cards of the user (the app's saved-card list), each unbound after
// a confirmation sheet; with no card, one placeholder row that opens the new-card form.
class YiLianPayMyBankCardVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(YiLianPayMyBankCardVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // The confirmation sheet: the title, the masked number, "取消" and "解除绑定".
    void unbound(const Fnd::Str& title, const Fnd::Str& bankNumber, const Fnd::Str& bankId);
    // "unbound_bandcard" for the card id; refreshes the list when it is accepted.
    void unboundBandCardYilian(const Fnd::Str& bankId);
    // "pay_gold_page": the saved cards again.
    void payorder();

    const std::shared_ptr<UI::TableView>& bankCardTableView() const { return m_bankCardTableView; }

private:
    std::shared_ptr<UI::TableView> m_bankCardTableView;
};
