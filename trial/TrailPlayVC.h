#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TrialModel;

// The trial-play list: the tasks of "trial_list" in pages, one 95-point row each (the game's
// icon, "试玩《name》" and the highest reward); a row opens its task.
class TrailPlayVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TrailPlayVC, BaseVC)

    static constexpr std::int32_t pageSize = 10;

    void viewDidLoad() override;

    void refreshFirstPage();
    void loadNextPage();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<TrialModel>> trialAry;

private:
    using Ticket = MyListPaging::Ticket;

    void send(const Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const Ticket& ticket);

    MyListPaging m_paging;
};
