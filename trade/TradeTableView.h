#pragma once

#include "core/screens/NestedScrollTab.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class TableView;
}

// The account-trading list that the per-type detail pages show as a tab: it scrolls with its
// page as one surface (NestedScrollTab, "leaveTop"). Least form: the listing rows are still to
// be built.
class TradeTableView : public UI::View, public NestedScrollTab, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(TradeTableView, UI::View)

    TradeTableView();
    ~TradeTableView() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }
    void scrollViewDidScroll(UI::ScrollView& list) override { nestedListDidScroll(list); }

protected:
    UI::ScrollView* nestedList() const override;

private:
    std::shared_ptr<UI::TableView> m_tableView;
};
