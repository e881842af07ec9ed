/*
 * Shows a paged list of bookings under a fixed bar of column titles. First load, pull-down,
 * pull-up and login each take a ticket from m_paging and pass it to send, and the reply comes back
 * with that ticket to applyPage. There the ticket decides whether the reply still counts and
 * whether it replaces the rows or extends them. Tapping a row opens the related application or
 * shows the remark in a bubble, which a full-screen mask closes on the next tap.
 */
#include "rebate/MovePointDetailVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "rebate/ApplyMoveSuccessVC.h"
#include "rebate/MoveGameModel.h"
#include "rebate/MovePointDetailCell.h"

#include <algorithm>
#include <utility>

void MovePointDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(48)))));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    pointAry.clear();
    // The views come before the request, because applyPage writes to the table and to the
    // placeholder picture without checking them.
    initSubview();
    getPointDetail();
}

void MovePointDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Starts from page 1 after a login, so rows loaded before it are replaced once the reply is in.
void MovePointDetailVC::loginSuccess() { refreshFirstPage(); }

std::shared_ptr<UI::View> MovePointDetailVC::createView(const Fnd::Str& s0, const Fnd::Str& s1, const Fnd::Str& s2, const Fnd::Str& s3)
{
    const double W = UI::Screen::main().width();
    // Made without a parent; the caller attaches the returned bar.
    auto bar = DetailViews::box(nullptr, { 0, 0, W, 40 }, 0xF2F2F2);
    const Fnd::Str* titles[] = { &s0, &s1, &s2, &s3 };
    for (int i = 0; i < 4; ++i)
        DetailViews::label(bar.get(), { W / 4 * i, 0, W / 4, 40 }, *titles[i], Gfx::Font::system(14), 0x333333, Gfx::TextAlignment::Center);
    DetailViews::box(bar.get(), { 0, 0, W, 0.5 }, 0xEEEEEE);
    DetailViews::box(bar.get(), { 0, 39.5, W, 0.5 }, 0xEEEEEE);
    return bar;
}

void MovePointDetailVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    std::weak_ptr<MovePointDetailVC> weak = sharedAs<MovePointDetailVC>();
    headView = UI::View::make({ 0, S + 44, W, 40 });
    auto text = [](std::string value) { return Fnd::Str(DetailTexts::converted(Fnd::Str(std::move(value)))); };
    headView->addSubview(createView(text(DetailTexts::home(49)), text(DetailTexts::home(50)), text(DetailTexts::home(51)), text(DetailTexts::search(16))));
    view()->addSubview(headView);

    // Takes what is left below the status bar, the 44 of the navigation bar and the 40 of the
    // titles.
    pointTable = UI::TableView::make({ 0, headView->frame().maxY(), W, H - S - 44 - 40 }, UI::TableViewStyle::Plain);
    pointTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    pointTable->setSeparatorInset({ 0, 15, 0, 0 });
    pointTable->setRowHeight(50);
    pointTable->setTableFooterView(DetailViews::box(nullptr, { 0, 0, W, 0 }, 0xFFFFFF));
    pointTable->setDataSource(weak);
    pointTable->setDelegate(weak);
    pointTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            // Runs as soon as refreshFirstPage returns, so applyPage has no spinner to stop. The
            // footer below works the same way.
            self->pointTable->refreshHeader()->endRefreshing();
        }
    }));
    pointTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->pointTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(pointTable);

    // Takes a placeholder that is already set off the page before setNoneImg replaces it;
    // otherwise two could lie on top of each other.
    if (noneImg())
        noneImg()->removeFromSuperview();
    // The height follows the width: W = 375 gives 135.5. It starts hidden and is shown by
    // applyPage when page 1 brings no list.
    auto none = DetailViews::picture(view().get(), { 0, headView->frame().maxY() + 50, W, W * 271 / 750 }, UI::Image::named("qj_none2"));
    none->setHidden(true);
    setNoneImg(none);
}

void MovePointDetailVC::getPointDetail() { send(m_paging.again()); }

void MovePointDetailVC::refreshFirstPage() { send(m_paging.first()); }

void MovePointDetailVC::loadNextPage()
{
    // The paging may return no ticket, and then no request goes out.
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void MovePointDetailVC::send(const MyListPaging::Ticket& ticket)
{
    // Passes the paging state and the handler as member pointers along with the page object. The
    // lambda adds just the API call, so the ticket logic stays in MyListPaging.
    MyListPaging::send(sharedAs<MovePointDetailVC>(), &MovePointDetailVC::m_paging, &MovePointDetailVC::applyPage, ticket,
        [](std::int32_t page, GameApi::Success success, GameApi::Login login, GameApi::Failure failure) {
            GameApi::moveGamePointRecord(page, std::move(success), std::move(login), std::move(failure));
        });
}

void MovePointDetailVC::applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket)
{
    const bool ok = reply["state"].isText() && reply["state"].text() == "ok";
    // Comes before the ticket check, so the message of a failed request appears even when its
    // ticket is no longer current.
    if (!ok)
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
    // A reply to an outdated ticket stops here, before it can mix its rows into the list or change
    // the paging state.
    if (!m_paging.current(ticket))
        return;
    if (ok) {
        m_paging.finished(ticket);
        // The old rows stay until page 1 has answered, and then give way to the new ones. Later
        // pages are appended: 20 rows and a page of 20 make 40.
        if (ticket.page == 1)
            pointAry.clear();
        const Fnd::Json& data = reply["data"];
        // An empty array counts as a list, so the table stays visible without rows. A missing list
        // brings up the placeholder on page 1, while on a later page it leaves the loaded rows on
        // show.
        if (data.isArray()) {
            for (const auto& booking : data.items())
                pointAry.push_back(MoveGameModel::modelWithDict(booking));
            pointTable->setHidden(false);
            noneImg()->setHidden(true);
        } else if (ticket.page == 1) {
            pointTable->setHidden(true);
            noneImg()->setHidden(false);
        }
    } else {
        // The rows are kept after a failure; just the paging is told.
        m_paging.failed(ticket);
    }
    pointTable->reloadData();
}

std::int64_t MovePointDetailVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(pointAry.size()); }

// Equal to the row height set on the table and to the cell's layout, whose 40-high labels start at
// 5.
std::optional<double> MovePointDetailVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return 50.0; }

std::shared_ptr<UI::TableViewCell> MovePointDetailVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MovePointDetailCell>(table.dequeueReusableCellWithIdentifier("MovePointDetailCell"));
    // No cell class is registered with the table here, so a missing reusable cell is made by hand
    // under the same identifier.
    if (!cell)
        cell = MovePointDetailCell::initWithReuseIdentifier("MovePointDetailCell");
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The sign is tested on the original row, because a negative one turns into a huge number when
    // cast to size_t.
    if (indexPath.row >= 0 && row < pointAry.size())
        cell->setMoveModel(pointAry[row]);
    return cell;
}

void MovePointDetailVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= pointAry.size())
        return;
    const MoveGameModel& booking = *pointAry[row];
    // Type 2 leads to the application named by apply_id. Other bookings show their remark, and one
    // without a remark does nothing beyond losing its highlight.
    if (booking.type == 2) {
        auto detail = ApplyMoveSuccessVC::make();
        detail->setIndex_id(booking.apply_id);
        if (auto navigation = navigationController())
            navigation->pushViewController(detail, true);
        return;
    }
    if (booking.remark.isEmpty())
        return;
    // The row's rectangle is relative to the table and moves with scrolling, whereas the bubble is
    // placed in the page's view, so it is converted first.
    addTipView(indexPath, table.convertRectTo(table.rectForRowAtIndexPath(indexPath), view().get()));
}

void MovePointDetailVC::addTipView(const UI::IndexPath& indexPath, const Gfx::Rect& rect)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= pointAry.size())
        return;
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double y = rect.minY();
    std::weak_ptr<MovePointDetailVC> weak = sharedAs<MovePointDetailVC>();
    // Covers the whole screen without colour to catch the closing tap. It is added before the
    // bubble, which therefore lies above it.
    mask = UI::View::make({ 0, 0, W, H });
    mask->setBackgroundColor(Gfx::Color::clear());
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->maskClick();
    }));
    view()->addSubview(mask);

    const std::string remark = DetailTexts::converted(pointAry[row]->remark);
    const Gfx::Size measured = ToolClass::getSpaceLabelHeight(Fnd::Json(remark), Gfx::Font::system(13), W - 40, 0.5, 0);
    const double tw = measured.width;
    // At least 40 high, so a remark on one line still gets a full bubble.
    const double D = std::max(measured.height + 10, 40.0);
    // A row within 250 of the screen's lower edge opens its bubble upward. With H = 800, a row at
    // y = 600 puts the bubble's top at 570, and one at y = 300 puts it at 330.
    const bool upward = y > H - 250;
    tipView = UI::View::make({ 0, upward ? y - 30 : y + 30, W, D + 5 });
    // The arrow sits below the text when opening upward and above it otherwise; the extra 5 in the
    // bubble's height is its space.
    auto arrow = DetailViews::picture(tipView.get(), { W - 30, upward ? D : 0, 10, 5 }, UI::Image::named(upward ? "bt_arr_yellow2" : "bt_arr_yellow1"));
    // The right edge is fixed at W - 10 and the left follows the text: with W = 375 and tw = 100
    // the label runs from 255 to 365, and the arrow at 345 falls within it.
    tipLab = DetailViews::label(tipView.get(), { W - tw - 20, upward ? 0.0 : 5.0, tw + 10, D }, Fnd::Str(remark), Gfx::Font::system(13), 0xCE8225,
        Gfx::TextAlignment::Center);
    tipLab->setNumberOfLines(0);
    tipLab->setBackgroundColor(ToolClass::colorWithHex(0xFFE6BC));
    DetailViews::round(*tipLab, 3);
    view()->addSubview(tipView);
}

void MovePointDetailVC::maskClick()
{
    if (mask)
        mask->removeFromSuperview();
    if (tipView)
        tipView->removeFromSuperview();
    // Dropping both pointers lets the views go, and a second call finds nothing to remove.
    mask = nullptr;
    tipView = nullptr;
}
