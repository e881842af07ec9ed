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

class MoveGameModel;

namespace UI {
class Label;
class TableView;
class View;
}

// The transfer points record "点数明细" ("transfer_points_record", the server's pages): one
// row per booking. A booking of an application opens its detail; any other with a remark
// opens the remark bubble (upward near the bottom of the screen). Pages follow the one paging
// rule; nothing marks the end of the list.
class MovePointDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(MovePointDetailVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    void getPointDetail();
    void refreshFirstPage();
    void loadNextPage();
    std::shared_ptr<UI::View> createView(const Fnd::Str& s0, const Fnd::Str& s1, const Fnd::Str& s2, const Fnd::Str& s3);
    void addTipView(const UI::IndexPath& indexPath, const Gfx::Rect& rect);
    void maskClick();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::int32_t page() const { return m_paging.page(); }

    std::shared_ptr<UI::TableView> pointTable;
    std::vector<std::shared_ptr<MoveGameModel>> pointAry;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::View> tipView;
    std::shared_ptr<UI::Label> tipLab;

private:
    void initSubview();
    void send(const MyListPaging::Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket);

    MyListPaging m_paging;
};
