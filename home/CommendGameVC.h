#pragma once

#include "kernel/base/BaseVC.h"
#include "discover/GameCollectNewGameVCDelegate.h"
#include "screenparts/cards/CommendCollectionViewCellDelegate.h"
#include "home/CommendTradeCollectionViewCellDelegate.h"
#include "home/TurnSteps.h"
#include "screenparts/cards/CommendGameInsertADViewDelegate.h"
#include "screenparts/cards/CommendGameTypeView_3Delegate.h"
#include "screenparts/cards/CommendGameTypeView_4Delegate.h"
#include "home/sections/CommendGameTypeView_5Delegate.h"
#include "home/sections/CommendGameTypeView_6Delegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BannerCarouselDataSource.h"
#include "platform/ui/BannerCarouselDelegate.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "screenparts/cards/TrailPlayViewDelegate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class CommendGameActView;
class CommendGameInsertADView;
class CommendGameTypeView_3;
class CommendGameTypeView_4;
class CommendGameTypeView_5;
class CommendGameTypeView_6;
class CommendGameVCDelegate;
class GameManage1234Model;
class GameModel;
class GoodsModel;
class ImageModel;
class TrailPlayView;
class TrialModel;

namespace Svc {
class VideoPlayerController;
class VideoPlayerManager;
}

namespace UI {
class BannerCarousel;
class Button;
class CollectionView;
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
}

// The recommend page of the Home tab ("推荐"): one table without rows whose header holds every
// section, built once (banner, announcement strip, nine-entry menu, trial banner, new-games
// strip, trade strip, genre tiles, festival strip, tip) and stacked again from each
// "index_page_recommend_v3" reply, with up to 25 server-configured modules and the plaque ads
// between them. Module views are kept slot by slot and refilled across reloads; the ad
// carousels are made anew. Taps leave the page by pushing a screen or through the router;
// five of them ask for a login first. The header and each reply's stacking are built over
// turns of the loop, a section or module a turn; a reply that comes meanwhile waits for the
// build's end (the newest one wins).
class CommendGameVC : public BaseVC,
                      public UI::TableViewDataSource,
                      public UI::TableViewDelegate,
                      public UI::CollectionViewDataSource,
                      public UI::CollectionViewDelegateFlowLayout,
                      public UI::BannerCarouselDataSource,
                      public UI::BannerCarouselDelegate,
                      public TrailPlayViewDelegate,
                      public CommendGameInsertADViewDelegate,
                      public CommendGameTypeView_3Delegate,
                      public CommendGameTypeView_4Delegate,
                      public CommendGameTypeView_5Delegate,
                      public CommendGameTypeView_6Delegate,
                      public GameCollectNewGameVCDelegate,
                      public CommendCollectionViewCellDelegate,
                      public CommendTradeCollectionViewCellDelegate {
public:
    UI_OBJECT(CommendGameVC, BaseVC)

    static constexpr int gridSlots = 10;
    static constexpr int genreSlots = 10;
    static constexpr int discountSlots = 5;
    static constexpr int plaqueCount = 8;
    // Tags of the genre tiles: 9001 to 9008.
    static constexpr int genreTileTag = 9001;

    void setCommendDelegate(const std::shared_ptr<CommendGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<CommendGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;

    // Loading and assembly.
    void getAllData();
    // Requests asked for so far (a page whose view is not loaded yet sends its first one when
    // it loads).
    int loadCount() const { return m_loads; }
    // Stacks the sections and modules of a reply's data over the turns to come.
    void setViewData(const Fnd::Json& data);
    // True while the header or a reply's stacking is being built.
    bool isBuilding() const { return m_build.running(); }
    void insertView_type_1(const std::shared_ptr<GameManage1234Model>& model);
    void insertView_type_2(const std::shared_ptr<GameManage1234Model>& model);
    void insertView_type_3(const std::shared_ptr<GameManage1234Model>& model);
    void insertView_AD(int index);
    void insertView_otherAD();
    void getSearchTitle();
    void getGenre();

    // The banner carousel's automatic scrolling (the home tab switches it by the page on show).
    void setBannerAutoScroll(bool on);
    bool bannerAutoScroll() const { return m_bannerAutoScroll; }

    // The header.
    void initSubview();
    void tipBtnClick();
    void CommendGameAnimate();
    void btnViewAnimate();
    void btnViewAnimateFinish();

    // Navigation.
    void to_reserve();
    void toNewHelpMoreGame();
    void to_vipSystemVC();
    void to_ZKLimitTimeVC();
    void to_goodVoucherVC();
    void to_tradeVC();
    void to_taskCenter();
    void to_give648();
    void to_ApplyGame();
    void recommendGenreClick(const UI::Button& sender);
    void festivalClick();
    void to_hot();
    void to_new();
    void to_game();
    void to_search();
    void to_classify();
    void to_insertScreen();
    void to_exclusiveAct();
    void cell_getCoupon(std::int32_t couponId);
    void setVideo();

    // Delegates of the modules, cells, ads and the trial banner.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;
    void game_toActJump(const std::shared_ptr<GameModel>& game) override;
    void toMoreGame(const Fnd::Str& genreId) override;
    void toGameStrategyVC() override;
    void game_toTradeDetailVC(const std::shared_ptr<GoodsModel>& goods) override;
    void gameCollectNewGameVCGetCouponSuccess() override;
    void trailPlayList() override;
    void trailPlayDetail(const std::shared_ptr<TrialModel>& trial) override;

    // Rotation and status bar, as the system asks.
    bool shouldAutorotate() const;
    unsigned supportedInterfaceOrientations() const override;
    // True for light content.
    bool prefersLightStatusBar() const;
    bool prefersStatusBarHidden() const;

    // The table (no rows) and the strips.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForFooterInSection(UI::TableView&, std::int64_t section) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::optional<Gfx::Size> sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&) override;
    std::optional<Gfx::EdgeInsets> insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    std::int64_t numberOfItemsInBanner(UI::BannerCarousel&) override;
    std::shared_ptr<UI::View> viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index) override;
    void didSelectItemAtIndex(UI::BannerCarousel&, std::int64_t index) override;
    void scrollViewDidScroll(UI::ScrollView&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;
    void scrollViewDidEndDragging(UI::ScrollView&, bool willDecelerate) override;

    std::int32_t page { 1 };
    std::int32_t showType { 1 };
    std::int32_t bannerIndex { 0 };
    std::int32_t m_actNumber { 5 };
    bool m_autoAnimate { false };

    std::vector<std::shared_ptr<ImageModel>> bannerAry;
    Fnd::Json m_iconMenuList { Fnd::Json::array() };
    Fnd::Json m_sliderList_2 { Fnd::Json::array() };
    std::vector<std::shared_ptr<GameModel>> m_newHelpArray;
    std::vector<std::shared_ptr<GameModel>> willPlayGameAry;
    // What puts the new games in a new order on every load; a test seeds it.
    std::mt19937 shuffleSource { std::random_device {}() };
    std::vector<std::shared_ptr<GameManage1234Model>> m_gameManage_1234_array;
    std::vector<std::shared_ptr<GoodsModel>> m_tradeArray;
    std::vector<Fnd::Json> m_recommendAry;
    std::array<std::shared_ptr<GameModel>, plaqueCount> m_insertScreenGameModel {};
    // Index 0 is the first ad carousel ("slider_list_2"), 1 to 7 the plaques 2 to 8.
    std::array<std::shared_ptr<CommendGameInsertADView>, plaqueCount> m_insertADView {};
    std::array<std::shared_ptr<CommendGameTypeView_4>, gridSlots> game_manage_1 {};
    std::array<std::shared_ptr<CommendGameTypeView_5>, genreSlots> game_manage_2 {};
    std::array<std::shared_ptr<CommendGameTypeView_3>, discountSlots> game_manage_3 {};
    int game_manage_1_count { 0 };
    int game_manage_2_count { 0 };
    int game_manage_3_count { 0 };
    std::shared_ptr<CommendGameTypeView_3> contentView_34;
    std::shared_ptr<CommendGameTypeView_6> contentView_strategy;
    double m_contentH { 0 };

    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::View> m_bg02;
    std::shared_ptr<UI::BannerCarousel> banner;
    std::shared_ptr<CommendGameActView> m_actView;
    std::shared_ptr<TrailPlayView> tryView;
    std::shared_ptr<UI::View> m_btnView;
    std::shared_ptr<UI::ScrollView> m_btnScrollView;
    std::shared_ptr<UI::View> m_slideBackView;
    std::shared_ptr<UI::View> m_sliderView;
    std::array<std::shared_ptr<UI::Button>, 9> m_btn {};
    std::shared_ptr<UI::View> willPlayView;
    std::shared_ptr<UI::CollectionView> willPlayCollectView;
    std::shared_ptr<UI::View> m_accountTradeView;
    std::shared_ptr<UI::View> accountTradeLineView;
    std::shared_ptr<UI::Label> accountTradeLab;
    std::shared_ptr<UI::CollectionView> m_tradeCollectView;
    std::shared_ptr<UI::View> m_hotTypeView;
    std::shared_ptr<UI::View> hotTypeLineView;
    std::shared_ptr<UI::Label> hotTypeLab;
    std::array<std::shared_ptr<UI::Button>, 8> m_hotTypeBtn {};
    std::shared_ptr<UI::ImageView> festivalView;
    std::shared_ptr<UI::View> gameNewView;

    std::shared_ptr<Svc::VideoPlayerManager> playerManager;
    std::shared_ptr<Svc::VideoPlayerController> player;

private:
    void buildTable();
    void warmFonts();
    void buildActView();
    void buildTrialView();
    void buildMenu();
    void buildFestival();
    void buildWillPlay();
    void buildTrade();
    void buildGenres();
    void buildTip();
    std::shared_ptr<UI::View> titleBlock(const std::shared_ptr<UI::View>& parent, const char* title,
        std::shared_ptr<UI::View>& line, std::shared_ptr<UI::Label>& label);
    void readIconMenu(const Fnd::Json& list);
    void readGenres(const Fnd::Json& genre);
    void placeModule(const std::shared_ptr<UI::View>& view, double height);
    // Places a module of one style in its next slot: refilled when the slot holds a view, made
    // otherwise.
    template<class Module, std::size_t Slots, class Make, class Refill>
    void placeInSlot(std::array<std::shared_ptr<Module>, Slots>& slots, int& count, Make make, Refill refill);
    void handleReply(const Fnd::Json& reply);
    // Runs `apply` once the build under way ends, in place of one held before.
    void holdUntilBuilt(std::function<void(CommendGameVC&)> apply);
    // The steps of setViewData, each in a turn of its own.
    void stackTop(const Fnd::Json& data);
    void stackFirstAd(const Fnd::Json& data);
    void stackLimitedTime(const Fnd::Json& data);
    void stackModule(const Fnd::Json& entry, std::size_t index);
    void stackGuide(const Fnd::Json& data);
    void stackTrade(const Fnd::Json& data);
    void finishStacking(const Fnd::Json& data);
    // Pushes on the page's navigation controller, animated.
    void pushScreen(const std::shared_ptr<UI::ViewController>& screen);
    // False (and the login flow opened) when nobody is logged in.
    bool loggedIn();
    void menuTapped(int entry);
    void reportScrollEnd(bool decelerated);

    std::weak_ptr<CommendGameVCDelegate> m_delegate;
    int m_loads { 0 };
    TurnSteps m_build;
    std::function<void(CommendGameVC&)> m_held;
    bool m_bannerAutoScroll { true };
};
