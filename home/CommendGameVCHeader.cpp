// The recommend page's header, built once: the table, the banner, the strip, the menu, the
// trial banner, the new-games and trade strips, the genre tiles, the festival strip and the
// tip; their data sources and the scroll handling.
#include "home/CommendGameVC.h"

#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/models/ImageModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "home/CommendCollectionViewCell.h"
#include "home/CommendGameVCDelegate.h"
#include "home/CommendTradeCollectionViewCell.h"
#include "screenparts/cards/HomeCardParts.h"
#include "home/modules/CommendGameYearFlowLayout.h"
#include "screenparts/cards/CommendGameActView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/render/FontConfig.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "screenparts/cards/TrailPlayView.h"

namespace {

// Sizes passed through here follow Screen::fitted, while bare numbers such as the 15-point side
// margins stay as written, so check which kind a neighbour uses before lining something up with
// it.
double headerFit(double value) { return UI::Screen::fitted(value); }

// Each id is used twice, when its strip registers the cell class and when cellForItemAtIndexPath
// dequeues; both places must use the same constant.
const char* const commendWillPlayCellId = "cellId";
const char* const commendTradeCellId = "commendTradeCellId";

// The position ties three things together: the title here, the icon "Commend_btn_N" and the number
// N given to menuTapped, with N one more than the index. Reordering the titles means reordering
// the other two as well.
const char* const commendMenuTitles[9] = { "新游预约", "新游免费玩", "会员福利", "限时折扣", "领券中心", "角色转移", "任务赚金", "送648", "申请返利" };

struct CommendGenreTile {
    const char* title;
    std::uint32_t colour;
};

// The index becomes the tile's tag, genreTileTag + i, so the fourth entry answers to 9004. The
// count must match m_hotTypeBtn and the loop in buildGenres.
const CommendGenreTile commendGenreTiles[8] = {
    { "卡牌", 0x8D75FF },
    { "三国", 0xFF894A },
    { "仙侠", 0x60A3FF },
    { "传奇", 0xFF607C },
    { "动漫", 0x22CB86 },
    { "魔幻", 0xC24DFF },
    { "格斗", 0xFF6054 },
    { "角色", 0xFFB637 },
};

}

// Makes the table, the empty header and the banner at once, and queues the remaining sections on
// m_build. Until their steps have run, members such as m_btnScrollView and festivalView are null,
// so code that can be called early has to check them.
void CommendGameVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    buildTable();

    // A starting height made of the banner's width / 2.3, the festival strip's width / 6.9 and 316
    // for the rest: on a screen 414 wide, 180 + 316 + 60 = 556.
    headView = UI::View::make(Gfx::Rect { 0, 0, width, width / 2.3 + 316 + width / 6.9 });
    headView->setBackgroundColor(Gfx::Color::clear());
    gameTable->setTableHeaderView(headView);

    // Added ahead of the banner, so it is drawn beneath it. The status bar and 44 points are taken
    // off its top: with fitted(210) at 210 and a status bar of 20, it starts at 146.
    m_bg02 = UI::View::make(Gfx::Rect { 0, headerFit(210) - (screen.statusBarHeight() + 44), width, headerFit(20) });
    m_bg02->setBackgroundColor(Gfx::Color::whiteColor());
    headView->addSubview(m_bg02);

    // The page owns the banner, the table and the queue, so whatever they keep refers back to it
    // weakly; a strong reference in a queued step or a tap handler would keep the page alive
    // through its own members.
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    // With the top at 10, the banner's bottom edge is 10 + width / 2.3, or 190 on a screen 414
    // wide. The strip, the trial banner and the menu take their tops from that edge.
    banner = UI::BannerCarousel::make({ 0, 10, width, width / 2.3 });
    banner->setBackgroundColor(Gfx::Color::clear());
    banner->setDataSource(weak);
    banner->setDelegate(weak);
    banner->setScrollInterval(3);
    banner->setEndless(true);
    // Takes the flag the page holds rather than a fixed true, so the carousel starts in the state
    // currently wanted.
    banner->setAutoScroll(m_bannerAutoScroll);
    headView->addSubview(banner);

    // The rest a section a turn, after the fonts' first Chinese shaping.
    auto step = [this, weak](void (CommendGameVC::*build)(), TurnSteps::Turn turn = TurnSteps::Turn::Next) {
        // The queued closure holds only the weak reference and the member pointer. The captured
        // page pointer is used just for adding to m_build while initSubview runs, so a step whose
        // page is gone does nothing.
        m_build.add([weak, build] {
            if (auto self = weak.lock())
                ((*self).*build)();
        }, turn);
    };
    // The fonts warm in turns that carry nothing else.
    step(&CommendGameVC::warmFonts, TurnSteps::Turn::Idle);
    // The order below is required, since sections read the frames of earlier ones: the new-games
    // strip needs tryView, the genres need m_accountTradeView, the festival strip needs
    // m_hotTypeView and the tip needs festivalView. Moving one ahead of its source would
    // dereference a null pointer.
    step(&CommendGameVC::buildActView);
    step(&CommendGameVC::buildTrialView);
    step(&CommendGameVC::buildMenu);
    step(&CommendGameVC::buildWillPlay);
    step(&CommendGameVC::buildTrade);
    step(&CommendGameVC::buildGenres);
    step(&CommendGameVC::buildFestival);
    step(&CommendGameVC::buildTip);
    step(&CommendGameVC::getSearchTitle);
}

// Does one piece of warming per call and queues itself again while warmUpStep returns true, so the
// work is spread over several turns and the sections follow once it returns false.
void CommendGameVC::warmFonts()
{
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    auto again = [weak] {
        if (auto self = weak.lock())
            self->warmFonts();
    };
    // A thread still making the fonts hands them over on a later turn: the steps wait for it
    // there, so no turn of theirs waits for the thread.
    if (!Gfx::FontConfig::isReady()) {
        // The queue is held before the callback is registered, so the resume inside the callback
        // has a hold to lift.
        m_build.hold();
        Gfx::FontConfig::whenReady([weak, again] {
            if (auto self = weak.lock()) {
                // The repeat is queued before resume; the other way round, the sections could
                // start before the fonts were warmed.
                self->m_build.addNext(again, TurnSteps::Turn::Idle);
                self->m_build.resume();
            }
        });
        // Nothing is queued on this path: the callback alone carries the warming on.
        return;
    }
    if (Gfx::FontConfig::warmUpStep())
        m_build.addNext(again, TurnSteps::Turn::Idle);
}

// Needs the banner's frame. The trial banner and the menu start from the same edge, so these tops
// are only first positions until the sections are stacked.
void CommendGameVC::buildActView()
{
    m_actView = CommendGameActView::make(
        Gfx::Rect { 0, banner->frame().maxY(), UI::Screen::main().width(), CommendGameActView::stripHeight });
    // Shown by the first load that brings notices.
    m_actView->setHidden(true);
    m_actView->setPage(weakAs<CommendGameVC>());
    headView->addSubview(m_actView);
}

void CommendGameVC::buildTrialView()
{
    // The height is a plain 202, not a fitted size. buildWillPlay places its strip from this
    // view's bottom edge, so this step has to run first.
    tryView = TrailPlayView::make(Gfx::Rect { 0, banner->frame().maxY(), UI::Screen::main().width(), 202 });
    tryView->delegate = weakAs<CommendGameVC>();
    headView->addSubview(tryView);
}

// Runs after buildGenres, whose view gives it its top. The height uses the same width / 6.9 as the
// header's starting height, so the two ratios should change together.
void CommendGameVC::buildFestival()
{
    const double width = UI::Screen::main().width();
    festivalView = UI::ImageView::make(Gfx::Rect { 0, m_hotTypeView->frame().maxY(), width, width / 6.9 });
    // The strip is an image view, so touches are switched on for the tap recognizer below to
    // receive them.
    festivalView->setUserInteractionEnabled(true);
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    festivalView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->festivalClick();
    }));
    headView->addSubview(festivalView);
}

void CommendGameVC::buildTable()
{
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    gameTable = UI::TableView::make(HomeCardParts::pageListFrame(view()->frame().width()), UI::TableViewStyle::Grouped);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(Gfx::Color::clear());
    // With both the height and the estimate at zero, section 0 adds no header space of its own
    // under the table's header view.
    gameTable->setSectionHeaderHeight(0);
    gameTable->setEstimatedSectionHeaderHeight(0);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // A pull goes back to page 1, then asks again for both the page data and the search title.
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->page = 1;
        self->getAllData();
        self->getSearchTitle();
        // The indicator closes as soon as the two calls above return, so its end does not tell
        // whether a reply has been stacked.
        self->gameTable->refreshHeader()->endRefreshing();
    }));
    view()->addSubview(gameTable);
}

void CommendGameVC::buildMenu()
{
    const double width = UI::Screen::main().width();
    m_btnView = UI::View::make(Gfx::Rect { 0, banner->frame().maxY(), width, headerFit(98) });
    headView->addSubview(m_btnView);

    m_btnScrollView = UI::ScrollView::make(Gfx::Rect { 0, 0, width, headerFit(98) });
    // The page is both a table delegate and a collection delegate, so the cast names the base to
    // convert through. Scroll calls reach the same overrides either way.
    m_btnScrollView->setDelegate(std::static_pointer_cast<UI::TableViewDelegate>(sharedAs<CommendGameVC>()));
    m_btnScrollView->setShowsHorizontalScrollIndicator(false);
    m_btnScrollView->setShowsVerticalScrollIndicator(false);
    // With this left inset the menu rests at an offset of minus fitted(10), which is the position
    // btnViewAnimateFinish scrolls back to.
    m_btnScrollView->setContentInset({ 0, headerFit(10), 0, headerFit(10) });
    m_btnView->addSubview(m_btnScrollView);

    // Five entries fill the width between the insets and the other four are reached by scrolling.
    // With a width of 375 and fitted sizes unchanged, an entry is (375 - 20) / 5 = 71 wide and all
    // nine take 639.
    const double entry = static_cast<float>((width - headerFit(20)) / 5);
    const UI::ImageView::ImagePtr icons[9] = { UI::Image::named("Commend_btn_1"), UI::Image::named("Commend_btn_2"),
        UI::Image::named("Commend_btn_3"), UI::Image::named("Commend_btn_4"), UI::Image::named("Commend_btn_5"),
        UI::Image::named("Commend_btn_6"), UI::Image::named("Commend_btn_7"), UI::Image::named("Commend_btn_8"),
        UI::Image::named("Commend_btn_9") };
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    for (int i = 0; i < 9; ++i) {
        auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
        button->setFrame({ i * entry, 0, entry, headerFit(98) });
        auto icon = UI::ImageView::make(Gfx::Rect { entry / 2 - headerFit(20), headerFit(12), headerFit(40), headerFit(40) });
        icon->setImage(icons[i]);
        button->addSubview(icon);
        auto title = UI::Label::make({ 0, headerFit(52), entry, headerFit(26) });
        title->setTextAlignment(Gfx::TextAlignment::Center);
        title->setFont(Gfx::Font::system(headerFit(13)));
        title->setTextColor(ToolClass::colorWithHex(0x222222));
        title->setText(ZMChineseConvert::languageAutoConvert(commendMenuTitles[i]));
        button->addSubview(title);
        // The index is captured by value and sent counting from 1, so the first button calls
        // menuTapped(1) and the last menuTapped(9).
        button->addAction([weak, i] {
            if (auto self = weak.lock())
                self->menuTapped(i + 1);
        }, UI::ControlEventTouchUpInside);
        m_btnScrollView->addSubview(button);
        m_btn[static_cast<std::size_t>(i)] = button;
    }
    // Read from the ninth button, so it must follow the loop. The insets are not part of this
    // width.
    m_btnScrollView->setContentSize({ m_btn[8]->frame().maxX(), m_btnScrollView->frame().height() });

    m_slideBackView = UI::View::make(Gfx::Rect { width / 2 - headerFit(15), headerFit(84), headerFit(30), headerFit(2) });
    m_slideBackView->setBackgroundColor(ToolClass::colorWithHex(0xC4C4C4));
    m_slideBackView->layer().setCornerRadius(headerFit(1));
    m_btnView->addSubview(m_slideBackView);
    // A child of the track, so its x counts from the track's left edge. It is half as wide as the
    // track, and scrollViewDidScroll moves it over the remaining half.
    m_sliderView = UI::View::make(Gfx::Rect { 0, 0, headerFit(15), headerFit(2) });
    m_sliderView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    m_sliderView->layer().setCornerRadius(headerFit(1));
    m_slideBackView->addSubview(m_sliderView);

    // Lifted by its own thickness so that it lies just inside the menu's bottom edge.
    auto line = UI::View::make(Gfx::Rect { 15, headerFit(98) - 0.5, width - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xF4F4F4));
    m_btnView->addSubview(line);
}

void CommendGameVC::buildWillPlay()
{
    const double width = UI::Screen::main().width();
    willPlayView = UI::View::make(Gfx::Rect { 0, tryView->frame().maxY(), width, headerFit(122) });
    headView->addSubview(willPlayView);
    auto title = UI::ImageView::make(Gfx::Rect { 15, headerFit(10), headerFit(175), headerFit(21) });
    title->setImage(UI::Image::named("yearGoodGame"));
    willPlayView->addSubview(title);

    auto layout = CommendGameYearFlowLayout::make();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    willPlayCollectView = UI::CollectionView::make({ 0, title->frame().maxY() + headerFit(10), width, headerFit(85) }, layout);
    willPlayCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    willPlayCollectView->setShowsHorizontalScrollIndicator(false);
    willPlayCollectView->registerCellClass<CommendCollectionViewCell>(commendWillPlayCellId);
    willPlayCollectView->setDataSource(weakAs<CommendGameVC>());
    willPlayCollectView->setDelegate(weakAs<CommendGameVC>());
    // With paging off, the strip is not bound to stop a full screen at a time, and the fast rate
    // shortens its glide.
    willPlayCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    willPlayCollectView->setPagingEnabled(false);
    willPlayView->addSubview(willPlayCollectView);
}

// Adds a section title with a coloured bar and hands both back through the reference arguments,
// which the callers bind to page members. The label is also returned so that a caller can place
// content beneath it, as buildGenres does.
std::shared_ptr<UI::View> CommendGameVC::titleBlock(const std::shared_ptr<UI::View>& parent, const char* title,
    std::shared_ptr<UI::View>& line, std::shared_ptr<UI::Label>& label)
{
    const double width = UI::Screen::main().width();
    auto font = Gfx::Font::boldSystem(headerFit(18));
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title), font, width, 0.3, 0).width;
    // Bar and label end on the same line, 28 + 4 and 12 + 20 both giving 32 before fitting. The
    // bar is added first, so the text is drawn over it.
    line = UI::View::make(Gfx::Rect { 15, headerFit(28), titleWidth, headerFit(4) });
    line->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    parent->addSubview(line);
    label = UI::Label::make({ 15, headerFit(12), width - 30, headerFit(20) });
    label->setFont(font);
    label->setTextColor(ToolClass::colorWithHex(0x222222));
    label->setText(ZMChineseConvert::languageAutoConvert(title));
    parent->addSubview(label);
    return label;
}

void CommendGameVC::buildTrade()
{
    const double width = UI::Screen::main().width();
    // The top is 0 for now, but the genre section takes its own top from this view's bottom edge,
    // so the height set here matters to buildGenres.
    m_accountTradeView = UI::View::make(Gfx::Rect { 0, 0, width, headerFit(218) });
    m_accountTradeView->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    headView->addSubview(m_accountTradeView);
    titleBlock(m_accountTradeView, "角色转移", accountTradeLineView, accountTradeLab);

    auto more = UI::Button::buttonWithType(UI::ButtonType::Custom);
    more->setFrame({ width - headerFit(70), 0, headerFit(70), headerFit(44) });
    more->setBackgroundColor(Gfx::Color::clear());
    more->titleLabel()->setFont(Gfx::Font::system(headerFit(13)));
    more->setTitle(ZMChineseConvert::languageAutoConvert("更多 >"));
    more->setTitleColor(ToolClass::colorWithHex(0x666666));
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    more->addAction([weak] {
        if (auto self = weak.lock())
            self->to_tradeVC();
    }, UI::ControlEventTouchUpInside);
    // The title label reaches under this corner, so the button is added after it to lie on top.
    m_accountTradeView->addSubview(more);

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    // The strip takes 42 to 202 of the section's 218, before fitting, which leaves 16 beneath the
    // cells.
    m_tradeCollectView = UI::CollectionView::make({ 0, headerFit(42), width, headerFit(160) }, layout);
    m_tradeCollectView->setBackgroundColor(Gfx::Color::clear());
    m_tradeCollectView->setShowsHorizontalScrollIndicator(false);
    m_tradeCollectView->registerCellClass<CommendTradeCollectionViewCell>(commendTradeCellId);
    m_tradeCollectView->setDataSource(weak);
    m_tradeCollectView->setDelegate(weak);
    m_tradeCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    m_tradeCollectView->setPagingEnabled(false);
    m_accountTradeView->addSubview(m_tradeCollectView);
}

void CommendGameVC::buildGenres()
{
    const double width = UI::Screen::main().width();
    m_hotTypeView = UI::View::make(Gfx::Rect { 0, m_accountTradeView->frame().maxY(), width, headerFit(150) });
    m_hotTypeView->setBackgroundColor(Gfx::Color::whiteColor());
    headView->addSubview(m_hotTypeView);
    auto title = titleBlock(m_hotTypeView, "热门分类", hotTypeLineView, hotTypeLab);

    // Four tiles and three gaps fill the width between the 15-point margins. At 375 with fitted
    // sizes unchanged, a tile is (375 - 30 - 30) / 4 = 78.75 wide, and the fourth runs from 281.25
    // to 360.
    const double tileWidth = static_cast<float>((width - 30 - 3 * headerFit(10)) / 4);
    const double tileHeight = static_cast<float>(headerFit(34));
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    for (int i = 0; i < 8; ++i) {
        auto tile = UI::Button::buttonWithType(UI::ButtonType::Custom);
        double x = 15 + (i % 4) * (tileWidth + headerFit(10));
        // The second row hangs from tile 0, so that tile must already be stored in m_hotTypeBtn
        // when i reaches 4. Before fitting, the rows start at 32 + 15 = 47 and 47 + 34 + 6 = 87.
        double y = i < 4 ? title->frame().maxY() + headerFit(15) : m_hotTypeBtn[0]->frame().maxY() + headerFit(6);
        tile->setFrame({ x, y, tileWidth, tileHeight });
        tile->layer().setCornerRadius(headerFit(6));
        tile->titleLabel()->setFont(Gfx::Font::system(headerFit(17)));
        tile->setTitle(commendGenreTiles[i].title);
        tile->setBackgroundColor(ToolClass::colorWithHex(commendGenreTiles[i].colour));
        tile->setTag(genreTileTag + i);
        // This form of the action passes the sender on, so one handler serves all eight tiles and
        // recommendGenreClick can tell them apart by tag. The cast gives null for a control that
        // is not a button, and the tap is then dropped.
        tile->addAction([weak](UI::Control& sender, UI::Event*) {
            auto self = weak.lock();
            auto* button = dynamic_cast<UI::Button*>(&sender);
            if (self && button)
                self->recommendGenreClick(*button);
        }, UI::ControlEventTouchUpInside);
        m_hotTypeView->addSubview(tile);
        m_hotTypeBtn[static_cast<std::size_t>(i)] = tile;
    }
}

void CommendGameVC::buildTip()
{
    const double width = UI::Screen::main().width();
    gameNewView = UI::View::make(Gfx::Rect { 0, festivalView->frame().maxY(), width, headerFit(70) });
    headView->addSubview(gameNewView);
    auto tip = UI::Button::buttonWithType(UI::ButtonType::Custom);
    tip->setFrame({ headerFit(15), 0, width - headerFit(30), headerFit(48) });
    tip->setTitle(ZMChineseConvert::languageAutoConvert("更多游戏，前往“发现”查看吧 >>>"));
    tip->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    tip->setTitleColor(ToolClass::colorWithHex(0x999999));
    // Half of the button's height of 48, which makes both ends round.
    tip->layer().setCornerRadius(headerFit(24));
    tip->setClipsToBounds(true);
    tip->titleLabel()->setFont(Gfx::Font::system(headerFit(14)));
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    tip->addAction([weak] {
        if (auto self = weak.lock())
            self->tipBtnClick();
    }, UI::ControlEventTouchUpInside);
    gameNewView->addSubview(tip);
}

void CommendGameVC::tipBtnClick()
{
    HomeCardParts::selectDiscoverTab();
}

// --- The menu peek.

void CommendGameVC::CommendGameAnimate()
{
    // Starts a peek at the hidden menu entries: after half a second btnViewAnimate scrolls to the
    // end, scrollViewDidScroll notices the arrival, and btnViewAnimateFinish brings the menu back.
    std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
    Fnd::RunLoop::main().performAfterDelay(sharedAs<CommendGameVC>(), "btnViewAnimate", 0.5, [weak] {
        if (auto self = weak.lock())
            self->btnViewAnimate();
    });
}

void CommendGameVC::btnViewAnimate()
{
    // The menu may not be built yet.
    if (!m_btnScrollView)
        return;
    // The part of the menu out of sight: entries 639 wide in a frame of 375 give 264. When
    // everything fits, or a peek is already under way, nothing moves.
    double overflow = m_btnScrollView->contentSize().width - m_btnScrollView->frame().width();
    if (overflow > 0 && !m_autoAnimate) {
        // Raised before the scroll starts, because scrollViewDidScroll recognises the peek by this
        // flag.
        m_autoAnimate = true;
        m_btnScrollView->setContentOffset({ overflow, 0 }, true);
    }
}

void CommendGameVC::btnViewAnimateFinish()
{
    if (!m_btnScrollView)
        return;
    // Lowered before scrolling back, so the scroll calls on the way do not plan another return.
    m_autoAnimate = false;
    m_btnScrollView->setContentOffset({ -headerFit(10), 0 }, true);
}

// --- Scrolling.

void CommendGameVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    // The page is the delegate of the menu, the table and both strips, so the sender is told apart
    // by address. Scrolling a strip matches neither branch and does nothing here.
    if (&scrollView == m_btnScrollView.get()) {
        Gfx::Size content = scrollView.contentSize();
        double offsetX = scrollView.contentOffset().x;
        double visible = scrollView.frame().width();
        // Counts as arrived fitted(10) before the true end, so the return does not depend on
        // reaching an exact offset. With content 639 and a frame of 375, it holds from an offset
        // of 254, while the peek aims for 264. Without the flag, a scroll by hand to the end plans
        // no return.
        if (content.width - headerFit(10) <= offsetX + visible && m_autoAnimate) {
            std::weak_ptr<CommendGameVC> weak = sharedAs<CommendGameVC>();
            Fnd::Timer::scheduled(0.2, false, [weak] {
                if (auto self = weak.lock())
                    self->btnViewAnimateFinish();
            });
        }
        double range = content.width - visible;
        Gfx::Rect thumb = m_sliderView->frame();
        double travel = m_slideBackView->frame().width() - thumb.width();
        // Maps the menu's offset onto the track: with a range of 264 and a travel of 15, an offset
        // of 132 puts the thumb at 7.5. The check avoids dividing by zero when the content is
        // exactly as wide as the frame. The result is not clamped, so at the resting offset of -10
        // the thumb sits about half a point left of the track.
        double x = range != 0 ? offsetX * travel / range : 0;
        m_sliderView->setFrame({ x, thumb.y(), thumb.width(), thumb.height() });
    } else if (&scrollView == gameTable.get()) {
        // Measured in the page's own view, which does not move with the table's content.
        double translation = gameTable->panGestureRecognizer().translationInView(view().get()).y;
        if (auto host = m_delegate.lock())
            host->commendScroll(translation);
    }
}

void CommendGameVC::scrollViewDidEndDecelerating(UI::ScrollView&)
{
    // The scroll view is not looked at, so the menu and the strips report to the host just as the
    // table does.
    reportScrollEnd(true);
}

void CommendGameVC::scrollViewDidEndDragging(UI::ScrollView&, bool)
{
    // Whether a glide follows is not passed on. A drag that glides on therefore gives the host two
    // calls, this one first and the deceleration's end later.
    reportScrollEnd(false);
}

void CommendGameVC::reportScrollEnd(bool decelerated)
{
    auto host = m_delegate.lock();
    if (!host)
        return;
    if (decelerated)
        host->commendScrollDidEndDecelerating();
    else
        host->commendScrollDidEndDragging();
}

// --- The table: no rows, everything is in its header.

std::int64_t CommendGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return 0; }

std::shared_ptr<UI::TableViewCell> CommendGameVC::cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // With zero rows in every section the table has no cell to ask for; adding rows would mean
    // returning a real cell here.
    return nullptr;
}

std::optional<double> CommendGameVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return 0; }

std::optional<double> CommendGameVC::heightForFooterInSection(UI::TableView&, std::int64_t section)
{
    // The only height the table's body adds: 58 points below the header view's content.
    return section == 0 ? 58 : 0;
}

void CommendGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}

// --- The strips.

std::int64_t CommendGameVC::numberOfItemsInSection(UI::CollectionView& view, std::int64_t)
{
    // Counts come straight from the arrays, so a strip must be reloaded whenever its array
    // changes. A collection view that is neither strip has no items.
    if (&view == willPlayCollectView.get())
        return static_cast<std::int64_t>(willPlayGameAry.size());
    if (&view == m_tradeCollectView.get())
        return static_cast<std::int64_t>(m_tradeArray.size());
    return 0;
}

std::shared_ptr<UI::CollectionViewCell> CommendGameVC::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    // A negative item turns into a very large index here, so the single upper-bound checks below
    // catch it too.
    auto index = static_cast<std::size_t>(indexPath.item());
    if (&view == m_tradeCollectView.get()) {
        auto cell = std::dynamic_pointer_cast<CommendTradeCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier(commendTradeCellId, indexPath));
        // If the array has shrunk since the count was taken, the cell goes back without being
        // filled rather than reading past the end. The delegate is set again on each dequeue
        // because cells are reused.
        if (cell && index < m_tradeArray.size()) {
            cell->delegate = weakAs<CommendGameVC>();
            cell->setGoodsModel(m_tradeArray[index]);
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<CommendCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(commendWillPlayCellId, indexPath));
    if (cell && index < willPlayGameAry.size()) {
        cell->delegate = weakAs<CommendGameVC>();
        cell->setGameModel(willPlayGameAry[index]);
    }
    return cell;
}

std::optional<Gfx::Size> CommendGameVC::sizeForItemAtIndexPath(UI::CollectionView& view, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    const double width = UI::Screen::main().width();
    // Five cells fill the screen exactly once the insets of 7.5 on either side are counted: at
    // 375, (375 - 15) / 5 = 72, and 5 * 72 + 15 = 375. Change this 15 and those insets together.
    if (&view == willPlayCollectView.get())
        return Gfx::Size { (width - 15) / 5, headerFit(85) };
    // Two cells share the screen, and their height equals the strip's, which leaves room for a
    // single row.
    if (&view == m_tradeCollectView.get())
        return Gfx::Size { width / 2, headerFit(160) };
    return Gfx::Size { width - 24, headerFit(90) };
}

std::optional<Gfx::EdgeInsets> CommendGameVC::insetForSectionAtIndex(UI::CollectionView& view, UI::CollectionViewLayout&, std::int64_t)
{
    if (&view == willPlayCollectView.get())
        return Gfx::EdgeInsets { 0, 7.5, 0, 7.5 };
    if (&view == m_tradeCollectView.get())
        return Gfx::EdgeInsets { 0, 0, 0, 0 };
    return Gfx::EdgeInsets { 0, 15, 0, 15 };
}

// --- The banner.

std::int64_t CommendGameVC::numberOfItemsInBanner(UI::BannerCarousel&)
{
    return static_cast<std::int64_t>(bannerAry.size());
}

std::shared_ptr<UI::View> CommendGameVC::viewForItemAtIndex(UI::BannerCarousel&, std::int64_t index)
{
    auto picture = UI::ImageView::make();
    // An index out of range still gets a picture view, just an empty one, so the carousel is not
    // handed null. Entries of bannerAry are dereferenced unchecked, so none may be null.
    if (index >= 0 && index < static_cast<std::int64_t>(bannerAry.size()))
        picture->setImageWithURL(bannerAry[static_cast<std::size_t>(index)]->pic.utf8(), UI::Image::named("bt_place_horizon"));
    picture->layer().setCornerRadius(16);
    // Keeps the loaded picture within the rounded corners.
    picture->setClipsToBounds(true);
    return picture;
}

void CommendGameVC::didSelectItemAtIndex(UI::BannerCarousel&, std::int64_t index)
{
    // A tap can arrive after the list has become shorter, so an index that no longer exists is
    // ignored.
    if (index < 0 || index >= static_cast<std::int64_t>(bannerAry.size()))
        return;
    const auto& item = bannerAry[static_cast<std::size_t>(index)];
    // The banner entry itself decides where the tap leads, through its page_type and param; the
    // page adds no cases of its own.
    JumpToAppointVC::jumpToAppointVC(item->page_type, item->param, "");
}
