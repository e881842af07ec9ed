#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"
#include "screenparts/lists/MyListPaging.h"

#include <functional>
#include <memory>
#include <vector>

class ActModel;

namespace UI {
class TableView;
}

// The activity list: its own table with pull-to-refresh and load-more over the pages of
// "huodong_piclist", page 1 asked for when it is made. A row tap runs `actClick` with the
// activity; nothing happens before it is set.
class ActView : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(ActView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void setActClick(std::function<void(const std::shared_ptr<ActModel>&)> block) { actClick = std::move(block); }
    void loadFirstPage();
    void loadNextPage();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::function<void(const std::shared_ptr<ActModel>&)> actClick;
    std::shared_ptr<UI::TableView> actTable;
    std::vector<std::shared_ptr<ActModel>> actAry;
    MyListPaging paging;

private:
    void send(const MyListPaging::Ticket& ticket);
    void applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket);
};
