#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <vector>

namespace UI {
class Label;
}

// What the logged-in user received for gift codes ("user_gift_code_record"), one card per
// exchange; "没有激活码兑换记录！" when there are none. Loaded once, when the view loads; the
// pull-down only ends.
class ExchangeRecordsVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ExchangeRecordsVC, BaseVC)

    std::vector<Fnd::Json> recordAry;

    void viewDidLoad() override;
    void getUserGiftCodeRecord();
    void loginSuccess() override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::shared_ptr<UI::TableView>& recordTable() const { return m_recordTable; }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_tipLabel; }

private:
    void initSubview();

    std::shared_ptr<UI::TableView> m_recordTable;
    std::shared_ptr<UI::Label> m_tipLabel;
};
