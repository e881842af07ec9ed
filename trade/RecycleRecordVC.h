#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/lists/MyListPaging.h"

#include <cstdint>
#include <memory>
#include <optional>

class RecycleModel;

namespace UI {
class Label;
}

// "回收记录": the totals of the user's recyclings over their records, twelve a page, each
// bought back ("赎回") while the server allows it or deleted afterwards; after either the list
// starts again from page 1.
class RecycleRecordVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(RecycleRecordVC, BaseVC)

    static constexpr std::int32_t pageCount = 12;

    void viewDidLoad() override;
    // Page 1 again.
    void loginSuccess() override;
    // Asks for the current page again and merges the reply.
    void getRecord();
    // The next page; nothing while a page is in flight.
    void loadNextPage();
    std::int32_t page() const { return m_paging.page(); }

    void getBack(const std::shared_ptr<RecycleModel>& model);
    void deleteRecord(const std::shared_ptr<RecycleModel>& model);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::Label> accLab;
    std::shared_ptr<UI::Label> numLab;

private:
    void initSubview();
    void send(const MyListPaging::Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket);
    // After a buy-back or a deletion: page 1, or the reply's message.
    void afterAction(const Fnd::Json& reply, bool refreshUser);

    MyListPaging m_paging;
};
