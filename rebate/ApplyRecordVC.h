#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ApplyModel;

namespace UI {
class TableView;
}

// The rebate application records "申请记录" ("rebate_apply_record", always game type "0"): one
// row per application in reply order, opening its detail; a tip bar to the FAQ card, the
// service button in the bar, pull to refresh. A reply without a list hides the table behind
// the empty picture, made once.
class ApplyRecordVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ApplyRecordVC, BaseVC)

    void setGame_type(std::int32_t type) { game_type = type; }
    std::int32_t game_type { 0 };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    void getDetail();
    void to_service();
    void to_question();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> applyTable;
    std::vector<std::shared_ptr<ApplyModel>> applyAry;

private:
    void initSubview();
    void applyRecords(const Fnd::Json& reply);
};
