#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <vector>

namespace UI {
class Label;
class TableView;
}

// The wheel's prize records "中奖记录": the user's prizes with the time of each win on an
// orange gradient, "没有抽奖记录" until rows arrive. Pulling the list down only shows the
// refresh control for a moment.
class WinningRecordVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(WinningRecordVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initSubview();
    void getUserLotteryRecord();
    void loginSuccess() override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::vector<Fnd::Json>& recordAry() const { return m_recordAry; }
    const std::shared_ptr<UI::TableView>& recordTable() const { return m_recordTable; }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_tipLabel; }
    const std::shared_ptr<UI::Label>& header(int column) const { return column == 1 ? m_tipLabel1 : m_tipLabel2; }

private:
    void recordReply(const Fnd::Json& reply);

    std::vector<Fnd::Json> m_recordAry;
    std::shared_ptr<UI::TableView> m_recordTable;
    std::shared_ptr<UI::Label> m_tipLabel;
    std::shared_ptr<UI::Label> m_tipLabel1;
    std::shared_ptr<UI::Label> m_tipLabel2;
};
