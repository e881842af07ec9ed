/*
 * Shows two collection views fed by one request and served by one controller, which tells them
 * apart by address. The rules text is measured first, since the head block and the grid's header
 * size are both computed from that height. Opening the page, pulling down, logging in and the
 * success notification all lead to getMoveGameList. Its reply goes through moveGameListAnswered,
 * which refills both lists, resizes the head block in place and reloads both views. Selecting a
 * cell opens a further page with the id held by its model.
 */
#include "rebate/MoveGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/MoveGameCollectionCell.h"
#include "rebate/MoveGameDetailVC.h"
#include "rebate/MoveGameModel.h"
#include "rebate/MovePointDetailVC.h"
#include "rebate/MyGameCollectionCell.h"

void MoveGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(42)))));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    canMoveGameAry.clear();
    myMoveGameAry.clear();
    // Measured at the label's own width, W - 30, with the same font and spacing values as in
    // addHeadView. It has to come before initSubview, which reads size.height for the header.
    size = ToolClass::getSpaceLabelHeight(
        Fnd::Json(DetailTexts::home(43)), Gfx::Font::system(13), UI::Screen::main().width() - 30, 0.5, 1);
    std::weak_ptr<MoveGameVC> weak = sharedAs<MoveGameVC>();
    // The closure holds the page weakly, so the notification center does not keep it alive and a
    // late notification finds nothing to call.
    Fnd::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<const void>(weak), successNotification, nullptr, [weak](const Fnd::Notification&) {
            if (auto self = weak.lock())
                self->applyMoveGameSuccess();
        });
    initSubview();
    getMoveGameList();
}

void MoveGameVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void MoveGameVC::dealloc()
{
    // Ends the observation begun in viewDidLoad before the base class tears down.
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

// Follows the login that getMoveGameList's second callback asks for: the list is requested again
// for the user now logged in.
void MoveGameVC::loginSuccess() { getMoveGameList(); }

void MoveGameVC::applyMoveGameSuccess() { getMoveGameList(); }

void MoveGameVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double top = screen.statusBarHeight() + 44;
    layout = UI::CollectionViewFlowLayout::make();
    // Two cells, the gap of 10 and the side insets of 10 fill the width: with W = 375 a cell is
    // 172.5, and 2 * 172.5 + 10 + 20 = 375.
    layout->setItemSize({ (W - 30) * 0.5, 60 });
    layout->setSectionInset({ 5, 10, 5, 10 });
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    // Room for the head block with its strip, h + 245, the height addHeadView gives headView. The
    // first good reply sets both again.
    layout->setHeaderReferenceSize({ view()->bounds().width(), size.height + 225 + 20 });
    moveGameCollectView = UI::CollectionView::make({ 0, top, W, screen.height() - top }, layout);
    moveGameCollectView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    moveGameCollectView->setShowsHorizontalScrollIndicator(false);
    moveGameCollectView->registerCellClass<MoveGameCollectionCell>(gameCellIdentifier);
    moveGameCollectView->registerSupplementaryViewClass<UI::CollectionReusableView>(UI::CollectionElementKindSectionHeader, headIdentifier);
    moveGameCollectView->setDataSource(weakAs<MoveGameVC>());
    moveGameCollectView->setDelegate(weakAs<MoveGameVC>());
    std::weak_ptr<MoveGameVC> weak = sharedAs<MoveGameVC>();
    // The grid stores this callback and the page owns the grid, so the capture is weak to avoid a
    // cycle.
    moveGameCollectView->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->getMoveGameList();
    }));
    view()->addSubview(moveGameCollectView);
    // Made at once rather than at the first header request: the reply resizes it in place.
    addHeadView();
}

void MoveGameVC::addHeadView()
{
    // Called from initSubview and again for each header request. The guard keeps the one block,
    // with its current points and frames, instead of building a second.
    if (headView)
        return;
    const double W = UI::Screen::main().width();
    const double h = size.height;
    std::weak_ptr<MoveGameVC> weak = sharedAs<MoveGameVC>();
    headView = UI::View::make({ 0, 0, W, h + 245 });
    auto rules = DetailViews::box(headView.get(), { 0, 0, W, h + 20 }, 0xE6F3FF);
    auto rulesLab = UI::Label::make({ 15, 10, W - 30, h });
    rulesLab->setNumberOfLines(0);
    rulesLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    rulesLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(
        1, 0.5, Gfx::Font::system(13), Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(43))))));
    rules->addSubview(rulesLab);

    DetailViews::box(headView.get(), { 0, h + 20, W, 75 }, 0xFFFFFF);
    // Stands at the same height as myGameView and is hidden while the strip is there;
    // moveGameListAnswered shows it when the strip collapses.
    whiteLine = DetailViews::box(headView.get(), { 0, h + 95, W, 1 }, 0xFFFFFF);
    whiteLine->setHidden(true);
    auto icon = DetailViews::picture(headView.get(), { 15, h + 35, 45, 45 }, UI::Image::named("bt_head_color"));
    // 22.5 is half the side of 45, which makes the picture a circle.
    DetailViews::round(*icon, 22.5);
    pointLab = DetailViews::label(headView.get(), { 70, h + 35, W - 160, 25 },
        Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(44) + "：0"))), Gfx::Font::boldSystem(14), 0x333333);
    DetailViews::label(headView.get(), { 70, h + 60, W - 160, 20 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(45)))),
        Gfx::Font::system(12), 0x999999);
    auto record = DetailViews::button(headView.get(), { W - 90, h + 42.5, 75, 30 },
        Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(46)))), Gfx::Font::system(14), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->to_pointDetail();
        });
    record->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    record->layer().setCornerRadius(15);

    // The blocks are stacked by hand: rules to h + 20, points to h + 95, strip to h + 200, tip to
    // h + 245. A change to one height must be carried into the offsets below it and into
    // moveGameListAnswered.
    myGameView = DetailViews::box(headView.get(), { 0, h + 95, W, 105 }, 0xFFFFFF);
    DetailViews::picture(myGameView.get(), { 15, 15, 32, 75 }, UI::Image::named("qoa_move_myGame"));
    auto strip = UI::CollectionViewFlowLayout::make();
    strip->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    strip->setItemSize({ 240, 75 });
    strip->setSectionInset({ 0, 10, 0, 10 });
    strip->setMinimumInteritemSpacing(10);
    // Starts at 57, which is 10 past the picture (15 + 32 + 10), and ends 5 before the right edge
    // of the screen.
    myGameCollectView = UI::CollectionView::make({ 57, 15, W - 62, 75 }, strip);
    myGameCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    myGameCollectView->setShowsHorizontalScrollIndicator(false);
    myGameCollectView->registerCellClass<MyGameCollectionCell>(myGameCellIdentifier);
    myGameCollectView->setDataSource(weakAs<MoveGameVC>());
    myGameCollectView->setDelegate(weakAs<MoveGameVC>());
    myGameView->addSubview(myGameCollectView);

    tipLab = DetailViews::label(headView.get(), { 15, h + 200, W - 30, 45 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(47)))),
        Gfx::Font::boldSystem(16), 0x232323);
    tipLab->setAdjustsFontSizeToFitWidth(true);
}

// The callbacks are, in order, the answer, the call for a login and the transport failure. Each
// locks a weak pointer, so a reply that arrives after the page is gone does nothing.
void MoveGameVC::getMoveGameList()
{
    std::weak_ptr<MoveGameVC> weak = sharedAs<MoveGameVC>();
    GameApi::getMoveGameList(
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->moveGameListAnswered(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [weak](const HTTPError&) {
            if (auto self = weak.lock())
                self->endRefresh();
        });
}

Gfx::AttributedText MoveGameVC::pointText(const std::string& points)
{
    // The last two arguments are the length and the start of the red part. The label text has six
    // characters and the colon is the seventh, so the points start at index 7; "120" colours three
    // characters from there. A label of another length would shift the red part. Text16 counts
    // UTF-16 units rather than the bytes of the std::string.
    return ToolClass::labelColor(Fnd::Str(DetailTexts::home(44) + "：" + points), ToolClass::colorWithHex(0xFF0000),
        Fnd::Text16::length(points), 7);
}

void MoveGameVC::moveGameListAnswered(const Fnd::Json& reply)
{
    // A reply with another state, or with a state that is not text, shows its message and leaves
    // the lists and the head block as they were.
    if (reply["state"].isText() && reply["state"].text() == "ok") {
        const double W = UI::Screen::main().width();
        const double h = size.height;
        const Fnd::Json& data = reply["data"];
        // Both lists are emptied before filling, so a reload replaces the games rather than adding
        // them twice.
        canMoveGameAry.clear();
        myMoveGameAry.clear();
        if (data["transfer_reward_list"].isArray())
            for (const auto& game : data["transfer_reward_list"].items())
                canMoveGameAry.push_back(MoveGameModel::modelWithDict(game));
        // The changes below touch the height of myGameView but not its top, so this stays h + 95
        // over any number of replies.
        const double y = myGameView->frame().minY();
        double headHeight = 0;
        // The test is for an array, not for its content: an empty one still leaves the strip open,
        // just without cells.
        if (data["apply_log"].isArray()) {
            whiteLine->setHidden(true);
            myGameView->setFrame({ 0, y, W, 105 });
            myGameView->setHidden(false);
            tipLab->setFrame({ 15, myGameView->frame().maxY(), W - 30, 45 });
            headHeight = h + 225 + 20;
            for (const auto& application : data["apply_log"].items())
                myMoveGameAry.push_back(MoveGameModel::modelWithDict(application));
        } else {
            whiteLine->setHidden(false);
            // With the strip at height 0 the tip moves up to h + 95, and its 45 end the block at h
            // + 140. With h = 100 the head is 240 high, against 345 with the strip.
            myGameView->setFrame({ 0, y, W, 0 });
            myGameView->setHidden(true);
            tipLab->setFrame({ 15, h + 95, W - 30, 45 });
            headHeight = h + 120 + 20;
        }
        // The block and the header space reserved by the layout must get the same height, or the
        // first row of games would overlap the tip or leave a gap.
        headView->setFrame({ 0, 0, W, headHeight });
        layout->setHeaderReferenceSize({ view()->bounds().width(), headHeight });
        pointLab->setAttributedText(pointText(ToolClass::dataChangeString(data["user_points"])));
    } else {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
    }
    // Reloaded after the lists are complete, because the item counts and the cells are read from
    // them.
    moveGameCollectView->reloadData();
    myGameCollectView->reloadData();
    endRefresh();
}

// Also reached when no pull started the request, and it does nothing while the grid or its refresh
// header is missing.
void MoveGameVC::endRefresh()
{
    if (moveGameCollectView && moveGameCollectView->refreshHeader())
        moveGameCollectView->refreshHeader()->endRefreshing();
}

void MoveGameVC::to_pointDetail()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(MovePointDetailVC::make(), true);
}

std::int64_t MoveGameVC::numberOfItemsInSection(UI::CollectionView& collection, std::int64_t)
{
    // The strip is recognised by address; another collection view would be treated as the grid.
    return static_cast<std::int64_t>(&collection == myGameCollectView.get() ? myMoveGameAry.size() : canMoveGameAry.size());
}

std::shared_ptr<UI::CollectionViewCell> MoveGameVC::cellForItemAtIndexPath(UI::CollectionView& collection, const UI::IndexPath& indexPath)
{
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (&collection == myGameCollectView.get()) {
        // The static cast relies on the class registered under this identifier in addHeadView; the
        // two must be changed together.
        auto cell = std::static_pointer_cast<MyGameCollectionCell>(collection.dequeueReusableCellWithReuseIdentifier(myGameCellIdentifier, indexPath));
        if (item < myMoveGameAry.size())
            cell->setMoveGameModel(myMoveGameAry[item]);
        return cell;
    }
    auto cell = std::static_pointer_cast<MoveGameCollectionCell>(collection.dequeueReusableCellWithReuseIdentifier(gameCellIdentifier, indexPath));
    // An item beyond the list gets the dequeued cell with no model set, rather than a read past
    // the end.
    if (item < canMoveGameAry.size())
        cell->setMoveGameModel(canMoveGameAry[item]);
    return cell;
}

std::shared_ptr<UI::CollectionReusableView> MoveGameVC::viewForSupplementaryElementOfKind(
    UI::CollectionView& collection, const std::string& kind, const UI::IndexPath& indexPath)
{
    // The strip has no header, and the grid has one for its section top but no other kind.
    if (kind != UI::CollectionElementKindSectionHeader || &collection != moveGameCollectView.get())
        return nullptr;
    auto header = collection.dequeueReusableSupplementaryViewOfKind(kind, headIdentifier, indexPath);
    addHeadView();
    // The single headView is attached to whichever header was dequeued, so the labels that a reply
    // updates are the ones on screen.
    header->addSubview(headView);
    return header;
}

void MoveGameVC::didSelectItemAtIndexPath(UI::CollectionView& collection, const UI::IndexPath& indexPath)
{
    const auto item = static_cast<std::size_t>(indexPath.item());
    auto navigation = navigationController();
    if (!navigation)
        return;
    // A game in the strip is opened by the application's index_id, one in the grid by its gameid.
    // The item is checked against the matching list, as the two differ in length.
    if (&collection == myGameCollectView.get()) {
        if (item >= myMoveGameAry.size())
            return;
        auto detail = ApplyMoveSuccessVC::make();
        detail->setIndex_id(myMoveGameAry[item]->index_id);
        navigation->pushViewController(detail, true);
        return;
    }
    if (item >= canMoveGameAry.size())
        return;
    auto detail = MoveGameDetailVC::make();
    detail->setGameid(canMoveGameAry[item]->gameid);
    navigation->pushViewController(detail, true);
}

// The explicit return type turns the page into a BaseVC pointer; without it the lambda would
// return the derived pointer type.
OPEN_SCREEN_WITH(moveGame, MoveGameVC, []() -> std::shared_ptr<BaseVC> { return MoveGameVC::make(); })
