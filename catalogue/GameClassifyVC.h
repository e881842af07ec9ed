#pragma once

#include "catalogue/GameClassifyViewDelegate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class ClassifyBar;
class ClassifyButton;
class GameClassifyView;
class GameModel;
class GenreModel;

namespace UI {
class Button;
class Label;
class TableView;
class View;
}

// The older classify page "游戏大厅", which no screen opens: games of one type under one
// condition (a fixed entry or a server genre), page by page, with type buttons and their
// indicator, the genre bar, the filter panel, a search entry and a back-to-top button.
//
// Paging: a first-page request drops the replies of those before it; a load-more sends nothing
// while a request of the list is in flight; `page` moves only when a later page arrives, so a
// failed page is asked for again.
class GameClassifyVC : public BaseVC,
                       public UI::TableViewDataSource,
                       public UI::TableViewDelegate,
                       public GameClassifyViewDelegate {
public:
    UI_OBJECT(GameClassifyVC, BaseVC)

    using List = std::vector<std::shared_ptr<GenreModel>>;

    static constexpr double rowHeight = 105;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Inputs, set before the view loads.
    void setInput(std::int32_t value) { input = value; }
    void setClassifyShow(std::int32_t value) { classifyShow = value; }
    void setGameType(std::int32_t value) { gameType = value; }
    void setClassifyIndex(const Fnd::Str& value) { classifyIndex = value; }

    // Requests: the first page (refresh), the next page (load more), the genres.
    void getGameList1();
    void getGameList();
    void getGenre();
    // The request condition of an entry.
    void setContion(const std::shared_ptr<GenreModel>& entry);
    // Rebuilds the genre row and selects the entry at the position (one page-1 load); nothing
    // for an empty list or a position past it.
    void refreshTable(const List& list, std::int32_t index);
    void addTopClassify();

    void to_bt();
    void to_zk();
    void to_h5();
    void addClassifyView();
    void maskClick();
    void to_search();
    void to_up();
    void imgClick();

    // A pick on the filter panel; one whose position is past the list does nothing.
    void gameClassifyView_chooseType(const List& backAry, std::int32_t type, std::int32_t clickIndex) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return rowHeight; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    // The type button of game type 1, 2 or 3; null when the type has none.
    std::shared_ptr<UI::Button> typeButton(std::int32_t type) const;

    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Button> classifyBtn;
    std::shared_ptr<UI::View> subBtnView;
    Fnd::Str order { "hot" };
    Fnd::Str kw { "" };
    Fnd::Str has_hd { "" };
    std::int32_t classifyShow { 0 };
    std::int32_t gameType { 0 };
    std::int32_t input { 0 };
    std::int32_t selectedIndex { -5 };
    std::int32_t page { 1 };
    Fnd::Str genreid { "" };
    // A server genre id to select once the genres are in; nil for none.
    Fnd::Str classifyIndex;
    std::shared_ptr<GameClassifyView> classifyView;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::Button> btBtn, zkBtn, h5Btn;
    std::shared_ptr<UI::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    // The bar's entries; the bar holds this list itself.
    std::shared_ptr<List> genreAry { std::make_shared<List>() };
    std::shared_ptr<UI::Label> OrangeLine;
    std::shared_ptr<UI::Button> upBtn;
    std::shared_ptr<ClassifyBar> listBar;
    // Declared for the arrow button; nothing makes it.
    std::shared_ptr<ClassifyButton> arrow;

private:
    void buildNavigationItems();
    void buildTypeBar();
    void buildTable();
    void chooseType(std::int32_t type, double indicatorHeight);
    void switchType(std::int32_t type);
    void showPlaceholder(double heightRatio);
    void attachMask();
    void handleListReply(const Fnd::Json& reply, bool firstPage, std::int32_t requestedPage);
    void handleListFailure(bool firstPage);

    std::uint64_t m_generation { 0 };
    bool m_requestInFlight { false };
};
