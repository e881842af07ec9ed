#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GameModel;

namespace UI {
class Button;
class TableView;
class TextField;
class View;
}

// Finds the game to narrow the market to: a search box in the navigation bar, the search
// history as chips (two columns; name tag i + 100, delete tag i + 1000) and the paged results of
// "gamelist". A picked result or chip is handed back as (name, id), then the screen pops.
//
// Every edit asks for page 1 at once; a page-1 request drops the replies of the requests before
// it, so only the latest text's results are shown. A later page is asked for only while no
// request is out, and a failed one leaves the counter where it was.
class TradeSearchVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeSearchVC, BaseVC)

    using ChooseGame = std::function<void(const Fnd::Str& gamename, const Fnd::Str& gameid)>;
    static constexpr std::int64_t nameTagBase = 100;
    static constexpr std::int64_t deleteTagBase = 1000;

    void setChooseGameClick(ChooseGame block) { chooseGameClick = std::move(block); }

    int page { 1 };
    std::vector<std::shared_ptr<GameModel>> searchAry;
    // {"name", "gameid"} per history entry, newest first.
    std::vector<Fnd::Json> recordAry;
    ChooseGame chooseGameClick;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void textFieldDidChange();
    // "搜索" and the keyboard's Search key.
    void searchClick();
    void loadMore();
    void recordClick(UI::Button& button);
    void deleteRecordClick(UI::Button& button);

    const std::shared_ptr<UI::TextField>& searchField() const { return m_searchField; }
    const std::shared_ptr<UI::TableView>& searchTable() const { return m_searchTable; }
    const std::shared_ptr<UI::View>& recordView() const { return m_recordView; }
    const std::shared_ptr<UI::View>& chipArea() const { return m_chipArea; }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    void initSubview();
    void reloadRecords();
    std::shared_ptr<UI::View> createView(const Fnd::Json& record, std::int64_t tag);
    void firstPageSearch();
    void applyReply(std::uint64_t serial, int requested, const Fnd::Json& reply);
    void choose(const Fnd::Str& name, const Fnd::Str& gameid);

    std::shared_ptr<UI::TextField> m_searchField;
    std::shared_ptr<UI::TableView> m_searchTable;
    std::shared_ptr<UI::View> m_recordView;
    std::shared_ptr<UI::View> m_chipArea;
    Fnd::Str m_searchText { "" };
    std::uint64_t m_serial { 0 };
    bool m_inFlight { false };
};
