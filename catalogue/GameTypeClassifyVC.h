#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameClassifyView;
class GameModel;
class GenreModel;

namespace UI {
class Button;
class ImageView;
class TableView;
class View;
}

// The classify page: three type buttons, the genre column (four fixed entries of the type, then
// the server's genres) and the paged game list of the type and genre. The opener may choose the
// type, a genre to preselect, and ask for the filter panel once the genres are in; the page
// takes no report from the panel, so a tap on the mask is the panel's only way out. Rows open the
// game's detail page.
// Paging: one page request at a time; a failed page is asked for again by the next load-more;
// a first-page request (genre, type, pull, retry) drops the replies of every earlier request.
class GameTypeClassifyVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameTypeClassifyVC, BaseVC)

    static constexpr std::int64_t failureTag = 2000;
    static constexpr std::int64_t emptyTag = 2001;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Inputs, set before the view loads.
    void setInput(int value) { input = value; }
    void setGameType(int type) { gameType = type; }
    void setClassifyIndex(const Fnd::Str& genreId) { classifyIndex = genreId; }
    void setClassifyShow(int value) { classifyShow = value; }
    void setIsShowFullScreen(bool value) { isShowFullScreen = value; }

    // The type buttons; the same type again goes on only while a preselected genre is pending.
    void to_bt();
    void to_zk();
    void to_h5();
    void to_search();
    void maskClick();
    void imgClick();
    void getGenre();
    void getGameList1();
    void getGameList();
    void setContion(const std::shared_ptr<GenreModel>& genre);
    // Applies row `index` of `list` and loads the first page; nothing for a row past the list.
    void refreshTable(const std::vector<std::shared_ptr<GenreModel>>& list, std::int64_t index);
    void updateRoldId();
    void addTopClassify();

    // Reached by no control.
    // Opens the filter panel.
    void addClassifyView();
    // Scrolls the game list to its top when it has rows.
    void to_up();
    // The H5 switch without the same-type guard; all three buttons keep the normal look.
    void to_good();
    // The type strip with only the types of the home codes, then the list from the hot genre.
    void updateGameTypeShow();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    int gameType { 0 };
    Fnd::Str classifyIndex;
    int classifyShow { 0 };
    bool isShowFullScreen { false };
    // Stored, read nowhere.
    int input { 0 };

    Fnd::Str order;
    Fnd::Str genreid;
    Fnd::Str kw;
    Fnd::Str has_hd;
    // The pages the list holds, from 1.
    std::int32_t page { 1 };
    std::int32_t selectedIndex { -5 };
    std::int64_t m_gameGenreType { 0 };
    double m_btnw { 0 };
    std::vector<std::shared_ptr<GenreModel>> genreAry;
    std::vector<std::shared_ptr<GameModel>> gameAry;

    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Button> btBtn;
    std::shared_ptr<UI::Button> zkBtn;
    std::shared_ptr<UI::Button> h5Btn;
    std::shared_ptr<UI::TableView> typeTable;
    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<GameClassifyView> classifyView;

private:
    void initSubview();
    void buildNavigationItems();
    void buildTypeStrip();
    void switchType(int type, bool guard, bool styleButtons);
    void styleTypeButtons(int selected);
    // The first page through the header, or at once while the header is already refreshing.
    void startFirstPage();
    void sendPage(std::int32_t requested);
    void pageArrived(const Fnd::Json& reply, std::int32_t requested, std::uint64_t generation);
    void pageFailed(std::int32_t requested, std::uint64_t generation);
    void showEmptyPicture(bool show);
    void showFailurePicture();
    std::shared_ptr<UI::ImageView> makePicture(std::int64_t tag);
    void attachMask();
    double tableHeight(double top) const;

    std::uint64_t m_generation { 0 };
    bool m_firstInFlight { false };
    bool m_nextInFlight { false };
};
