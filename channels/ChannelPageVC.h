#pragma once

#include "kernel/base/BaseVC.h"
#include "screenparts/cards/CommendCollectionViewCellDelegate.h"
#include "screenparts/cards/CommendGameInsertADViewDelegate.h"
#include "screenparts/cards/CommendGameTypeView_3Delegate.h"
#include "screenparts/cards/CommendGameTypeView_4Delegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BannerCarouselDataSource.h"
#include "platform/ui/BannerCarouselDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/cards/TrailPlayViewDelegate.h"
#include "channels/HomeVideoListViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChannelActView;
class GameManage1234Model;
class GameModel;
class HomeVideoListView;
class ImageModel;
class TrailPlayView;

namespace UI {
class BannerCarousel;
class Button;
class ImageView;
class TableView;
class TableViewCell;
class View;
}

// The frame that the BT, discount and H5 pages of the Home tab share: one grouped list table
// whose tall header holds the banner, the announcement ticker, the trial-play banner, the
// modules, the festival image and the list's title bar; the rows are the channel's games by
// their tp_type; an ended list closes with a footer button to the Discover tab.
//
// A page fills the hooks: `initSubview` (its layout), `setViewData` (a first page's mapping),
// `addPageData` (a later page, by default appending "list" or ending the list), `gameRowCell`
// (the game row of its kind), and the parameters below (game type, orders, the video strip's
// home index, whether it answers `toMoreGame`, its scroll reports to the home tab).
//
// Paging: every reply is handled as the page its request asked for; a first-page request drops
// the replies of the requests before it, and a load-more sends nothing while another request
// of the list is in flight. The counter `page` moves only when a page arrives, so a failed page
// is asked for again by the next load-more.
class ChannelPageVC : public BaseVC,
                      public UI::TableViewDataSource,
                      public UI::TableViewDelegate,
                      public UI::BannerCarouselDataSource,
                      public UI::BannerCarouselDelegate,
                      public TrailPlayViewDelegate,
                      public CommendCollectionViewCellDelegate,
                      public CommendGameTypeView_4Delegate,
                      public CommendGameTypeView_3Delegate,
                      public CommendGameInsertADViewDelegate,
                      public HomeVideoListViewDelegate {
public:
    UI_OBJECT_IDENTITY(ChannelPageVC, BaseVC)

    using Games = std::vector<std::shared_ptr<GameModel>>;
    // The entries of a list that are dictionaries, as games; none when it is no array. Given
    // a list of its own, the games take their texts from it.
    static Games gamesOf(Fnd::Json&& list);
    // A row cell of this class (the game lists of other pages use it too), reused by `identifier` or made without a selection look, showing
    // the game.
    template<class Cell>
    static std::shared_ptr<Cell> rowCell(UI::TableView& table, const char* identifier, const std::shared_ptr<GameModel>& game)
    {
        auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = Cell::initWithReuseIdentifier(identifier);
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        cell->setGameModel(game);
        return cell;
    }

    ChannelPageVC();
    ~ChannelPageVC() override;

    // --- The page's parameters.
    // 1 BT, 2 discount, 3 H5.
    virtual int gameType() const = 0;
    // The order of a first page and of a later page.
    virtual Fnd::Str firstPageOrder() const { return Fnd::Str("hot"); }
    virtual Fnd::Str nextPageOrder() const { return Fnd::Str("hot"); }
    // "bt" or "h5": the home index of the video strip's notifications; nil: the page has no
    // strip and posts none.
    virtual Fnd::Str videoHomeIndex() const { return Fnd::Str(); }
    // Whether a genre module's "more" control opens the classify page.
    virtual bool answersToMoreGame() const { return true; }
    // Whether a refused page ("state" not "ok") shows its "msg" as a toast and reloads the table;
    // the BT page ignores it silently.
    virtual bool toastsRefusedPage() const { return true; }

    // --- Rotation and status bar, as the system asks: answered from the empty player slot, the
    // same on the three pages, except that only the BT page refuses automatic rotation (the
    // others keep the default, which portrait alone makes moot).
    bool shouldAutorotate() const { return gameType() != 1; }
    unsigned supportedInterfaceOrientations() const override;
    // True for light content.
    bool prefersLightStatusBar() const { return false; }
    bool prefersStatusBarHidden() const { return false; }

    // --- Life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // --- What the home tab calls.
    // Scrolls the list back to its top, animated, when it holds at least one game.
    void upToTop();
    // The banner's automatic scrolling.
    void setBannerAutoScroll(bool on);
    bool bannerAutoScroll() const { return m_bannerAutoScroll; }
    // First-page loads asked for (by loading, the controls and the home tab).
    int loadCount() const { return m_loads; }
    int upToTopCount() const { return m_upToTops; }

    // --- Loading.
    // The first page: the counter to 1, the replies of earlier requests dropped.
    void loadFirstPage();
    // The page after the last one that arrived; nothing while a request of the list is in flight.
    void loadNextPage();
    // The current counter's page: the first page at 1, else that page again as a later page.
    void loadCurrentPage();
    bool isLoading() const { return m_firstInFlight || m_nextInFlight; }

    // --- Hooks of the page's contents.
    // Builds the table, its controls and the head view; loading calls it once. By default the
    // parts every page has: the table, the head view with the banner, the ticker, the trial
    // strip, the festival image and the title bar.
    virtual void initSubview();
    // Maps the "data" of a first-page reply, which the page keeps; by default the list opens
    // again, empty.
    virtual void setViewData(Fnd::Json data);
    // A later page's "data": appends "list" (an empty array appends nothing); without a "list"
    // array the list ends (load-more hidden, the genre footer shown). Then the table reloads.
    virtual void addPageData(Fnd::Json data);
    // Empties the page's lists at loading; a page with lists of its own adds them.
    virtual void clearLists();
    // The cell of a game row (tp_type 0).
    virtual std::shared_ptr<UI::TableViewCell> gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game);
    // The scroll reports to the home tab.
    virtual void reportScroll(double /*translationY*/) { }
    virtual void reportScrollDidEndDecelerating() { }
    virtual void reportScrollDidEndDragging() { }

    // --- Shared operations.
    // The list footer with its button to the Discover tab; made once.
    void getGenre();
    void tipBtnClick();
    // The hot-search request (busy indicator, toast of a refusal).
    void getSearchTitle();
    void festivalClick();
    // A first page was mapped: the load-more control shows and the footer goes.
    void reopenList();
    // A later page had no list: the load-more control hides and the genre footer closes the list.
    void endList();
    // The strip is in the visible part of the list.
    bool videoStripInView() const;
    // The strip's play control on a scroll step of the list.
    void videoStripScrolled();

    // --- Delegate answers.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    void game_toActJump(const std::shared_ptr<GameModel>& record) override;
    void toMoreGame(const Fnd::Str& genreId) override;
    void trailPlayList() override;
    void trailPlayDetail(const std::shared_ptr<TrialModel>& trial) override;

    // --- Banner.
    std::int64_t numberOfItemsInBanner(UI::BannerCarousel&) override;
    std::shared_ptr<UI::View> viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index) override;
    void didSelectItemAtIndex(UI::BannerCarousel&, std::int64_t index) override;

    // --- The list: rows by tp_type (0 the page's game row, 1 image row, 2 collection row,
    // 3 sideways collection row, 4 and others image rows).
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t) override { return 0.0; }
    void scrollViewDidScroll(UI::ScrollView&) override;
    void scrollViewDidEndDragging(UI::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;

    // Pushes a screen on the page's navigation controller, animated.
    void pushScreen(const std::shared_ptr<UI::ViewController>& screen);

    // --- State.
    std::int32_t showType { 1 };
    std::int32_t page { 1 };
    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::BannerCarousel> banner;
    std::vector<std::shared_ptr<ImageModel>> bannerAry;
    Games gameAry, hotAry, gameNewAry, gameAry_hot, gameAry_new;
    std::shared_ptr<TrailPlayView> tryView;
    std::shared_ptr<UI::ImageView> festivalView;
    // The list's title bar at the bottom of the head view.
    std::shared_ptr<UI::View> gameNewView;
    std::shared_ptr<UI::View> genreView;
    std::shared_ptr<UI::Button> genreButton;
    // The announcement ticker (its notices, state and timer are its own).
    std::shared_ptr<ChannelActView> m_actView;
    std::shared_ptr<HomeVideoListView> m_homeVideoListView;
    std::shared_ptr<GameManage1234Model> m_homeVideoListData;

protected:
    // Builders for initSubview: the table (grouped, (0, 44) under the menu, above the tab bar)
    // with its two controls; the head view; the banner; the ticker; the trial strip; the
    // festival image; the title bar with this title and its underline.
    void buildGameTable();
    void buildHeadView(double height);
    void buildBanner();
    void buildActView();
    void buildTryView(double y);
    void buildFestivalView(double y);
    void buildTitleBar(const Fnd::Str& title, double y);
    // The ticker rebuilt from these notices under the banner; returns its bottom edge, whole.
    double layoutActView(const Fnd::Json& notices);
    // The festival image at `edge` when a festival runs (else height 0, hidden); returns the
    // new edge.
    double layoutFestival(double edge);
    // The video strip remade from m_homeVideoListData at `edge`; returns the new edge.
    double layoutVideoStrip(double edge);
    // The head view ends at `bottom` and is handed to the table again.
    void finishHeadView(double bottom);
    // The dismissal of a busy indicator another screen may have left, one second on.
    void dismissBusyLater();

private:
    void sendPage(std::int32_t requested, bool first);
    void pageArrived(Fnd::Json&& reply, std::int32_t requested, std::uint64_t generation);
    void pageFailed(std::int32_t requested, std::uint64_t generation);
    std::shared_ptr<GameModel> gameAt(std::int64_t row) const;
    void postVideoState(const char* state);

    std::uint64_t m_generation { 0 };
    bool m_firstInFlight { false };
    bool m_nextInFlight { false };
    int m_loads { 0 };
    int m_upToTops { 0 };
    bool m_bannerAutoScroll { true };
};
