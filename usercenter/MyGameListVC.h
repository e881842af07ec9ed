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

class GameModel;
struct HTTPError;

namespace UI {
class TableView;
}

// What the user's games and footprints lists share: the grey table of 90-point game rows with
// pull-down and load-more, the paging and the reply's rules, and the row's tap (the detail page,
// or "该游戏已退出江湖" for a game no longer online). Subclasses send the request.
class MyGameListVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(MyGameListVC, BaseVC)

    // Asks for page `page` and merges the reply.
    void getMyGameList();
    void refreshFirstPage();
    void loadNextPage();

    const std::shared_ptr<UI::TableView>& gameTable() const { return m_gameTable; }
    std::int32_t page() const { return m_paging.page(); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<GameModel>> gameAry;

protected:
    using Ticket = MyListPaging::Ticket;
    using Reply = std::function<void(Fnd::Json&&)>;
    using Failure = std::function<void(const HTTPError&)>;

    // The table at `frame`, added to the view.
    void makeGameTable(const Gfx::Rect& frame);
    // Sends the request of `ticket`'s page.
    virtual void request(std::int32_t, Reply, Reply, Failure) { }
    // Whether an empty list (after any "ok" reply) shows the empty-list view.
    virtual bool emptyViewForEmptyList() const { return true; }
    void send(const Ticket& ticket);
    // The table after a change of `gameAry`.
    void reload();

    MyListPaging m_paging;

private:
    void applyPage(const Fnd::Json& reply, const Ticket& ticket);

    std::shared_ptr<UI::TableView> m_gameTable;
};
