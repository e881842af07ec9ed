#pragma once

#include "catalogue/search/Search_Cell1CellDelegate.h"
#include "catalogue/search/Search_Cell4CellDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class SearchViewDelegate;

namespace UI {
class TableView;
}

// The result list of the search screen: rows 72 high of the kind the search type gives
// ("game" Search_Cell1, "card" Search_Cell2, "activity" Search_Cell3, any other Search_Cell4)
// and the load-more control at its foot. A row tap saves the row's game name in the search
// history and hands the row to the delegate. The rows' own buttons are inert.
class SearchView : public UI::View,
                   public UI::TableViewDataSource,
                   public UI::TableViewDelegate,
                   public Search_Cell1CellDelegate,
                   public Search_Cell4CellDelegate {
public:
    UI_OBJECT(SearchView, UI::View)

    static constexpr double rowHeight = 72;

    void initWithFrame(const Gfx::Rect& frame) override;

    // The rows (copied), the keyword and the type; top 1 brings the first row into view, footer
    // 1 hides the load-more control (0 shows it).
    void reload(const std::vector<std::shared_ptr<GameModel>>& list, const Fnd::Str& key, const Fnd::Str& type, int top, int footer);
    std::shared_ptr<SearchViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SearchViewDelegate> delegate) { m_delegate = std::move(delegate); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return rowHeight; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    std::shared_ptr<UI::TableView> searchTable;
    std::vector<std::shared_ptr<GameModel>> searchAry;
    Fnd::Str showType;
    Fnd::Str kw;

private:
    void searchGame();

    std::weak_ptr<SearchViewDelegate> m_delegate;
};
