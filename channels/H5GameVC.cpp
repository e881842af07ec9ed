/*
 * Drives the H5 page: initSubview creates the head view's parts once, and setViewData fills and
 * restacks them for each set of data. A running bottom edge passes through the layout calls, each
 * module starting where the one before it ended, so a hidden module leaves no gap. The object is
 * also data source and delegate of both horizontal strips and tells them apart by the view's
 * address. Taps on either strip end in game_toGameDetailVC, and scroll reports go to the weakly
 * held host.
 */
#include "channels/H5GameVC.h"

#include "api/request/Crypto.h"
#include "channels/ChannelHeadParts.h"
#include "kernel/models/GameManage1234Model.h"
#include "screenparts/lists/H5GameCell.h"
#include "channels/H5GameCollectionCell.h"
#include "channels/H5GameVCDelegate.h"
#include "channels/H5PlayedGameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/cards/TrailPlayView.h"

#include <utility>

UI_REGISTER_CLASS(H5GameVC)

namespace {

const char* const playedCellId = "H5PlayedGameCell";
const char* const recoCellId = "H5GameCollectionCell";

double h5Fit(double value) { return UI::Screen::fitted(value); }

// The width of a recommended card: about 3.77 show across the screen.
double recoCellWidth() { return static_cast<float>(UI::Screen::main().width() / 3.77); }

}

void H5GameVC::reportScroll(double translationY)
{
    // The host is held weakly; once it is gone the report is dropped.
    if (auto host = delegate())
        host->h5Scroll(translationY);
}

void H5GameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->h5ScrollDidEndDecelerating();
}

void H5GameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->h5ScrollDidEndDragging();
}

void H5GameVC::clearLists()
{
    // The frame's own lists go first, then the two that only this page has. The strips are not
    // reloaded here, so they catch up at their next reloadData.
    ChannelPageVC::clearLists();
    playedAry.clear();
    recoAry.clear();
}

void H5GameVC::initSubview()
{
    double width = UI::Screen::main().width();
    buildGameTable();
    // A provisional height: on a 375-point screen about 163 + 426 + 54, or 643. setViewData
    // replaces it through finishHeadView once the real stack is known.
    buildHeadView(width / 2.3 + 426 + width / 6.9);
    m_bg02 = ChannelHeadParts::addBackBand(*headView);
    buildBanner();
    buildActView();
    // From here on each part reads the frame of one built earlier, so the order of these calls
    // matters: the banner must exist before the trial strip, and the trial strip before the two
    // game strips.
    buildTryView(banner->frame().maxY());
    buildPlayedView(tryView->frame().maxY());
    // Both game strips start at the trial strip's bottom for now; layoutStrip separates them when
    // data arrives.
    buildRecoView(tryView->frame().maxY());
    buildFestivalView(recoView->frame().maxY());
    buildTitleBar("精选·大家都在玩", festivalView->frame().maxY());
    getSearchTitle();
}

void H5GameVC::buildPlayedView(double y)
{
    double width = UI::Screen::main().width();
    playedView = UI::View::make(Gfx::Rect { 0, y, width, 90 });
    playedView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Clipping keeps the badge and list from drawing outside when layoutStrip shrinks the strip to
    // height 0.
    playedView->setClipsToBounds(true);
    headView->addSubview(playedView);

    auto badge = UI::ImageView::make(Gfx::Rect { 10, 10, 29, 70 });
    badge->setImage(UI::Image::named("qoa_h5_bg1"));
    playedView->addSubview(badge);
    auto caption = UI::Label::make(Gfx::Rect { 0, 0, 25, 70 });
    caption->setTextColor(Gfx::Color::whiteColor());
    caption->setFont(Gfx::Font::system(12));
    caption->setTextAlignment(Gfx::TextAlignment::Center);
    caption->setNumberOfLines(0);
    caption->setText(HomeCardParts::homeText(9));
    badge->addSubview(caption);

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    playedCollectView = UI::CollectionView::make(Gfx::Rect { 50, 5, width - 50, 80 }, layout);
    playedCollectView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    playedCollectView->setShowsHorizontalScrollIndicator(false);
    playedCollectView->registerCellClass<H5PlayedGameCell>(playedCellId);
    // The page owns this list through its members, so the list gets weak references back and the
    // two do not keep each other alive.
    playedCollectView->setDataSource(weakAs<H5GameVC>());
    playedCollectView->setDelegate(weakAs<H5GameVC>());
    playedView->addSubview(playedCollectView);
}

void H5GameVC::buildRecoView(double y)
{
    double width = UI::Screen::main().width();
    recoView = UI::View::make(Gfx::Rect { 0, y, width, h5Fit(160) });
    recoView->setClipsToBounds(true);
    headView->addSubview(recoView);

    auto title = UI::ImageView::make(Gfx::Rect { 15, h5Fit(10), h5Fit(190), h5Fit(16) });
    title->setImage(UI::Image::named("btGoodGame"));
    recoView->addSubview(title);

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    // The fitted heights add up to the strip: 10 above the title, 16 for it, 16 below and 118 for
    // the list make 160. Changing one means changing the 160 here and in setViewData too.
    recoCollectView = UI::CollectionView::make(Gfx::Rect { 0, title->frame().maxY() + h5Fit(16), width, h5Fit(118) }, layout);
    recoCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    recoCollectView->setShowsHorizontalScrollIndicator(false);
    recoCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // Paging would step by the list's whole width, which is no multiple of a card's width, so the
    // list scrolls freely and only brakes faster.
    recoCollectView->setPagingEnabled(false);
    recoCollectView->registerCellClass<H5GameCollectionCell>(recoCellId);
    recoCollectView->setDataSource(weakAs<H5GameVC>());
    recoCollectView->setDelegate(weakAs<H5GameVC>());
    recoView->addSubview(recoCollectView);

    // Added last so that it draws over the list, in the bottom half point of the strip.
    auto line = UI::View::make(Gfx::Rect { 15, recoView->frame().height() - 0.5, width - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    recoView->addSubview(line);
}

// Reloads a strip's list, places the strip at edge and returns its bottom for the next module.
// With edge 300 and height 90 a shown strip returns 390, while a hidden one gets height 0 and
// returns 300, so what follows moves up.
double H5GameVC::layoutStrip(UI::View& strip, UI::CollectionView& list, bool shown, double edge, double height)
{
    // The caller must have finished its array before this call, as the list reads its items from
    // there.
    list.reloadData();
    strip.setFrame({ 0, edge, UI::Screen::main().width(), shown ? height : 0 });
    strip.setHidden(!shown);
    return strip.frame().maxY();
}

void H5GameVC::setViewData(Fnd::Json data)
{
    reopenList();
    // Both arrays are filled by appending below, so without this a second call would show the old
    // games as well.
    recoAry.clear();
    playedAry.clear();
    ChannelHeadParts::readLists(*this, data);

    const Fnd::Json& flash = data["flash_discount_list"];
    // Null unless the value is an object holding a "list" array, so an earlier sale does not
    // outlive data that lacks one.
    m_flash_discount_list = flash.isObject() && flash["list"].isArray() ? GameManage1234Model::modelWithDict(flash) : nullptr;

    // From here edge is the bottom of everything placed so far. The order of the calls below is
    // the order on screen, and moving one moves its module.
    double edge = layoutActView(ChannelHeadParts::notices(data));
    edge = ChannelHeadParts::layoutTrials(*this, data["trial_list"], edge);

    const Fnd::Json& played = data["play_list"];
    for (std::size_t i = 0; played.isArray() && i < played.size(); ++i) {
        if (played[i].isObject())
            playedAry.push_back(GameModel::modelWithDict(played[i]));
    }
    edge = layoutStrip(*playedView, *playedCollectView, !playedAry.empty(), edge, 90);

    // The recommended strip in a new uniform order every time.
    const Fnd::Json& recommended = data["recommend_list"];
    for (std::size_t i = 0; recommended.isArray() && i < recommended.size(); ++i) {
        if (recommended[i].isObject())
            recoAry.push_back(GameModel::modelWithDict(recommended[i]));
    }
    // Shuffles from the back: for three games draw(3) picks what goes to slot 2, then draw(2)
    // picks between the two left for slot 1, giving 3 × 2 = 6 equally likely orders. draw must
    // return a value below its bound, or the swap leaves the array. With no game or one, nothing
    // is drawn.
    auto draw = randomBelow ? randomBelow : Crypto::randomBelow;
    for (std::size_t i = recoAry.size(); i > 1; --i)
        std::swap(recoAry[i - 1], recoAry[draw(static_cast<std::uint32_t>(i))]);
    // Comes after the shuffle because it reloads the list. The strip is shown for any array, even
    // an empty one, whereas the played strip needs at least one game.
    edge = layoutStrip(*recoView, *recoCollectView, recommended.isArray(), edge, h5Fit(160));

    edge = ChannelHeadParts::layoutGridModule(*this, m_newGameView, gameNewAry, "最新上架", edge);

    // Top entries: "1" the video strip, "2" the inserted ad; a later entry of a position wins.
    m_homeVideoListData = nullptr;
    m_insertScreenGameModel_1 = nullptr;
    const Fnd::Json& top = data["tp_data_top"];
    for (std::size_t i = 0; top.isArray() && i < top.size(); ++i) {
        const Fnd::Json& entry = top[i];
        if (!entry.isObject())
            continue;
        std::string position = ToolClass::dataChangeString(entry["position"]);
        if (position == "2")
            m_insertScreenGameModel_1 = GameModel::modelWithDict(entry);
        else if (position == "1")
            m_homeVideoListData = GameManage1234Model::modelWithDict(entry);
    }
    edge = layoutVideoStrip(edge);
    edge = ChannelHeadParts::layoutGridModule(*this, m_hotGameView, hotAry, "人气热门", edge);
    edge = ChannelHeadParts::layoutInsertAD(*this, m_insertADView_1, m_insertScreenGameModel_1, edge);
    edge = layoutFestival(edge);
    edge = ChannelHeadParts::layoutFlashModule(*this, m_contentView_34, m_flash_discount_list, edge);

    // The title bar keeps its size and closes the stack, so its bottom edge is the final height of
    // the head view.
    Gfx::Rect bar = gameNewView->frame();
    gameNewView->setFrame({ 0, edge, bar.width(), bar.height() });
    finishHeadView(gameNewView->frame().maxY());
    // Reads the head view's height, so it must follow finishHeadView.
    ChannelHeadParts::layoutBackBand(*m_bg02, headView->frame().height());
    gameTable->reloadData();
}

std::shared_ptr<UI::TableViewCell> H5GameVC::gameRowCell(UI::TableView& table, const std::shared_ptr<GameModel>& game)
{
    return rowCell<H5GameCell>(table, "H5GameCell", game);
}

void H5GameVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    // This one override answers both the frame and the recommended card's delegate interface. The
    // qualified call goes straight to the frame's version; without the qualifier it would call
    // itself.
    ChannelPageVC::game_toGameDetailVC(game);
}

// ---- The strips

std::int64_t H5GameVC::numberOfItemsInSection(UI::CollectionView& view, std::int64_t)
{
    // A view that is not the played list counts as the recommended one, here and in the methods
    // below.
    return static_cast<std::int64_t>(&view == playedCollectView.get() ? playedAry.size() : recoAry.size());
}

std::shared_ptr<UI::CollectionViewCell> H5GameVC::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    bool played = &view == playedCollectView.get();
    const Games& games = played ? playedAry : recoAry;
    auto index = static_cast<std::size_t>(indexPath.item());
    // A negative item turns into a huge unsigned number and fails this test too. The list still
    // gets a cell then, bound to a null game.
    auto game = index < games.size() ? games[index] : nullptr;
    if (played) {
        auto cell = std::static_pointer_cast<H5PlayedGameCell>(view.dequeueReusableCellWithReuseIdentifier(playedCellId, indexPath));
        cell->setGameModel(game);
        return cell;
    }
    auto cell = std::static_pointer_cast<H5GameCollectionCell>(view.dequeueReusableCellWithReuseIdentifier(recoCellId, indexPath));
    cell->setGameModel(game);
    // Set on every dequeue, since the cell may be newly made and have no delegate yet.
    cell->delegate = weakAs<H5GameVC>();
    return cell;
}

void H5GameVC::didSelectItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    // For recommended games this handles taps below the card's top button, which reports through
    // the delegate instead.
    const Games& games = &view == playedCollectView.get() ? playedAry : recoAry;
    auto index = static_cast<std::size_t>(indexPath.item());
    if (index < games.size())
        game_toGameDetailVC(games[index]);
}

std::optional<Gfx::Size> H5GameVC::sizeForItemAtIndexPath(UI::CollectionView& view, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    if (&view == playedCollectView.get())
        return Gfx::Size { 60, 70 };
    return Gfx::Size { recoCellWidth(), h5Fit(118) };
}

std::optional<Gfx::EdgeInsets> H5GameVC::insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    return Gfx::EdgeInsets { 0, 0, 0, 0 };
}

std::optional<double> H5GameVC::minimumInteritemSpacingForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    // In a horizontal flow layout this is the gap between items stacked in one column. The gap
    // between neighbouring columns is the line spacing, which is set to 0 for the recommended
    // strip only.
    return 0.0;
}
