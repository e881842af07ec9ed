/*
 * Shows a row of video cards in which one is current, and announces play and pause by notification
 * instead of calling the cells. make builds the whole view from the data; later page changes go
 * through setPage, which posts "play" for the new index. A flag set by userVideoPlay and
 * userVideoPause decides whether leaving and re-entering the app posts "pause" and "play". Taps on
 * a card's game are relayed to the weakly held delegate.
 */
#include "channels/HomeVideoListView.h"

#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "channels/HomeVideoListViewCell.h"
#include "channels/HomeVideoListViewDelegate.h"
#include "channels/HomeVideoListViewLayout.h"

#include <string>

std::shared_ptr<HomeVideoListView> HomeVideoListView::make(
    const std::shared_ptr<GameManage1234Model>& data, const Fnd::Str& iconImgName)
{
    auto strip = UI::View::makeObject<HomeVideoListView>(Gfx::Rect {});
    const std::string icon = iconImgName.isNil() ? std::string() : iconImgName.utf8();
    // A nil, empty or literal "(null)" name falls back to the default icon; the last is the text
    // that formatting a nil string produces.
    strip->m_iconImgName = Fnd::Str(icon.empty() || icon == "(null)" ? std::string("qj_home_suspend2") : icon);
    const double width = UI::Screen::main().width();
    // Keeps a ratio of 375 to 186: a 414-point screen gives about 205. Without data the strip has
    // height 0, so it takes no room. It must be set before initSubview, which sizes every view
    // from it.
    strip->viewH = data ? static_cast<float>(width * 186 / 375) : 0.0f;
    strip->setFrame({ 0, 0, width, strip->viewH });
    strip->observeApplication();
    strip->m_data = data;
    const Fnd::Json& items = data ? data->game_items : Fnd::Json::missing();
    // Anything but an array leaves the strip without cards.
    if (items.isArray())
        for (const auto& item : items.items())
            strip->m_welfareZoneArray.push_back(GameModel::modelWithDict(item));
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    strip->initSubview();
    return strip;
}

void HomeVideoListView::dealloc()
{
    // Removes both application observers at once through their shared owner, before the base class
    // tears the view down.
    Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    UI::View::dealloc();
}

void HomeVideoListView::initSubview()
{
    const double width = UI::Screen::main().width();
    auto container = UI::View::make({ 0, 0, width, viewH });
    container->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    addSubview(container);

    m_welfareLayout = HomeVideoListViewLayout::make();
    m_welfareLayout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    m_welfareLayout->delegate = weakAs<HomeVideoListView>();
    m_welfareLayout->row = 1;
    m_welfareLayout->column = 1;
    m_welfareLayout->rowSpacing = 0;
    m_welfareLayout->columnSpacing = 0;
    // A page is narrower than the screen: at 375 points it takes 295, leaving 80 in which the next
    // card shows. size and pageWidth must agree, or the page steps would not match the cards.
    m_welfareLayout->size = { width * 295 / 375, viewH };
    m_welfareLayout->pageWidth = width * 295 / 375;

    m_welfareZoneCollectView = UI::CollectionView::make({ 0, 0, container->frame().width(), viewH }, m_welfareLayout);
    m_welfareZoneCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    m_welfareZoneCollectView->setShowsHorizontalScrollIndicator(false);
    m_welfareZoneCollectView->registerCellClass<HomeVideoListViewCell>(cellIdentifier);
    m_welfareZoneCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // Built-in paging would move by the list's full width, 375 in that example, rather than by the
    // 295 of a card.
    m_welfareZoneCollectView->setPagingEnabled(false);
    m_welfareZoneCollectView->setDataSource(weakAs<HomeVideoListView>());
    m_welfareZoneCollectView->setDelegate(weakAs<HomeVideoListView>());
    container->addSubview(m_welfareZoneCollectView);
}

void HomeVideoListView::observeApplication()
{
    auto& center = Fnd::NotificationCenter::defaultCenter();
    // The notification center holds these callbacks, so a strong capture would keep the strip
    // alive until they were removed.
    std::weak_ptr<HomeVideoListView> weak = sharedAs<HomeVideoListView>();
    center.addObserver(m_observerOwner, Fnd::Application::didEnterBackgroundNotification, nullptr, [weak](const Fnd::Notification&) {
        auto self = weak.lock();
        // The flag stays as it is when the pause is posted, so a strip that was playing posts
        // "play" for the same page on return, and one the user had paused stays silent both times.
        if (self && self->m_isPlay)
            postPlayState("pause", self->m_page, self->homeIndexStr);
    });
    center.addObserver(m_observerOwner, Fnd::Application::willEnterForegroundNotification, nullptr, [weak](const Fnd::Notification&) {
        auto self = weak.lock();
        if (self && self->m_isPlay)
            postPlayState("play", self->m_page, self->homeIndexStr);
    });
}

void HomeVideoListView::postPlayState(const char* playState, int playIndex, const Fnd::Str& homeIndex)
{
    Fnd::NotificationCenter::defaultCenter().post(playStateChangeNotification, nullptr,
        Fnd::Json::object({ { "playState", playState }, { "playIndex", std::to_string(playIndex) },
            { "homeIndex", homeIndex.isNil() ? Fnd::Json(std::string()) : Fnd::Json(homeIndex) } }));
}

void HomeVideoListView::setPage(int page)
{
    // With three videos only 0 to 2 pass. Repeating the current page is ignored too, so "play" is
    // posted once per change even if the index is reported repeatedly.
    if (page < 0 || page >= videoCount() || page == m_page)
        return;
    m_page = page;
    postPlayState("play", m_page, homeIndexStr);
}

void HomeVideoListView::collectionViewPageChange(std::int64_t index) { setPage(static_cast<int>(index)); }

void HomeVideoListView::userVideoPlay(bool keep)
{
    // With keep true the call leaves the flag alone, and so does not affect what happens when the
    // app changes between background and foreground.
    if (!keep)
        m_isPlay = true;
}

void HomeVideoListView::userVideoPause(bool keep)
{
    if (!keep)
        m_isPlay = false;
}

void HomeVideoListView::updateDate(std::vector<std::shared_ptr<GameModel>> games)
{
    // Only the cards are replaced; the current page and the strip's height stay as they were.
    m_welfareZoneArray = std::move(games);
    m_welfareZoneCollectView->reloadData();
}

std::int64_t HomeVideoListView::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_welfareZoneArray.size());
}

std::shared_ptr<UI::CollectionViewCell> HomeVideoListView::cellForItemAtIndexPath(
    UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<HomeVideoListViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    // The list needs a cell in any case, so an index outside the array returns the dequeued one
    // without binding it.
    if (indexPath.item() < 0 || index >= m_welfareZoneArray.size())
        return cell;
    const auto& game = m_welfareZoneArray[index];
    // Locked once so that the cell's controller and the one given to setURL are the same; both are
    // null if the controller is gone.
    auto owner = controller.lock();
    cell->controller = owner;
    cell->homeIndexStr = homeIndexStr;
    cell->videoIndexStr = Fnd::Str(Fnd::format("%i", static_cast<int>(indexPath.item())));
    cell->delegate = weakAs<HomeVideoListView>();
    cell->setGameData(game);
    // Called for a null game as well, with a nil address, so that a reused cell is not left with
    // the previous game's video.
    cell->setURL(game ? game->video_url : Fnd::Str(), owner);
    return cell;
}

void HomeVideoListView::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (auto host = delegate.lock())
        host->game_toGameDetailVC(game);
}
