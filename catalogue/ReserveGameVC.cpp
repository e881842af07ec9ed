/*
 * Runs a screen of two tables side by side in a horizontally paging scroll view: games open for
 * reservation on the left, newly released games on the right. One object is data source and
 * delegate for both, and isReserveTable decides which pair of title and row arrays answers a call.
 * Each list is requested on its own; a reply that is still current replaces its arrays and reloads
 * its table. A changed reservation is not fetched again but written into the stored rows by
 * cancelReserve, followed by a reload.
 */
#include "catalogue/ReserveGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/ReserveGameCell.h"
#include "catalogue/ReserveMyGameVC.h"
#include "screenparts/lists/BTGameCell.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/ReserveTips.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

double reserveFit(double value) { return UI::Screen::fitted(value); }

std::string reserveText(const char* text) { return ZMChineseConvert::languageAutoConvert(text); }

// The type is tested first, so a reply without a text "state" counts as failed.
bool replyIsOk(const Fnd::Json& reply) { return reply["state"].isText() && reply["state"].text() == "ok"; }

// The sections of a list reply: the titles and the rows of each "list" (none when it is no list).
void reserveSections(const Fnd::Json& data, std::vector<std::string>& titles, std::vector<std::vector<Fnd::Json>>& rows,
    const std::function<std::string(const Fnd::Json&)>& title)
{
    // Each entry adds exactly one title and one row vector, which keeps both arrays the same
    // length; the table takes its section count from the titles and its rows from the other array.
    // The function appends, so callers clear both arrays first and check that the data is an
    // array.
    for (const auto& entry : data.items()) {
        titles.push_back(title(entry["time_lable"]));
        const Fnd::Json& list = entry["list"];
        rows.push_back(list.isArray() ? std::vector<Fnd::Json>(list.items().begin(), list.items().end()) : std::vector<Fnd::Json>());
    }
}

// Sections alone do not count: two entries with empty lists still mean there is nothing to show.
bool reserveHasRows(const std::vector<std::vector<Fnd::Json>>& rows)
{
    for (const auto& section : rows) {
        if (!section.empty())
            return true;
    }
    return false;
}

}

// Gives the day `daysBack` days before today as yyyy-MM-dd text. Today's text comes back unchanged
// for 0, and also when it cannot be parsed into three numbers.
std::string ReserveGameVC::dayText(int daysBack)
{
    const std::string today = ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), Fnd::Str("yyyy-MM-dd"));
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    if (daysBack == 0 || std::sscanf(today.c_str(), "%d-%u-%u", &year, &month, &day) != 3)
        return today;
    // Calendar days: the month and the year roll back as the calendar does.
    const std::chrono::year_month_day date { std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day))
        - std::chrono::days(daysBack) };
    char text[16];
    // The zero padding matters because applyFirstList compares the result with the reply's labels
    // as plain text: day 9 has to read "09". The ten characters and the terminator fit the buffer
    // of 16.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()));
    return text;
}

// The order counts: the page number goes into both requests, the row height has to be there when
// the table asks for it, and the views must exist before a reply reloads them.
void ReserveGameVC::viewDidLoad()
{
    ReservePageVC::viewDidLoad();
    page = 1;
    setTitle(reserveText("新游预约"));
    m_rowHeight = ReserveGameCell::rowHeight();
    initSubview();
    getNewGameList();
    getFirstGameList();
}

void ReserveGameVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    std::weak_ptr<ReserveGameVC> weak = sharedAs<ReserveGameVC>();
    // Turns a member function into a button action that holds the controller weakly. The
    // controller owns the buttons, so a strong capture would keep both alive for good.
    auto run = [weak](void (ReserveGameVC::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };

    myReserveBtn = UI::Button::make({ 0, 0, 75, 30 });
    myReserveBtn->setTitle(reserveText("我的预约"));
    myReserveBtn->titleLabel()->setFont(Gfx::Font::system(13));
    myReserveBtn->setTitleColor(Gfx::Color::whiteColor());
    myReserveBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    myReserveBtn->layer().setCornerRadius(15);
    myReserveBtn->setClipsToBounds(true);
    myReserveBtn->addAction(run(&ReserveGameVC::toMyReserve), UI::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(myReserveBtn));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xEFEFEF));

    auto tab = [&](double x, const char* title, void (ReserveGameVC::*action)()) {
        auto button = UI::Button::make({ x, S + 44, W / 2, 40 });
        button->setTitle(reserveText(title));
        button->titleLabel()->setFont(Gfx::Font::boldSystem(15));
        button->setBackgroundColor(Gfx::Color::clear());
        button->addAction(run(action), UI::ControlEventTouchUpInside);
        view()->addSubview(button);
        return button;
    };
    m_btn_1 = tab(0, "新游预约", &ReserveGameVC::changeReserve);
    m_btn_2 = tab(W / 2, "新游首发", &ReserveGameVC::changeNew);
    auto divider = UI::View::make({ W / 2, S + 59, 1, 13 });
    divider->setBackgroundColor(ToolClass::colorWithHex(0xCCCCCC));
    view()->addSubview(divider);
    // Centred under the left half: W / 4 is its middle and 30 is half the line's width. showTab
    // moves it by the same rule to 3 * W / 4 - 30, so on a 375 wide screen x goes from 63.75 to
    // 251.25.
    m_btnLineView = UI::View::make({ W / 4 - 30, S + 69, 60, 3 });
    m_btnLineView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    view()->addSubview(m_btnLineView);

    const double top = m_btn_1->frame().maxY();
    mainScroll = UI::ScrollView::make({ 0, top, W, H - top });
    // Two screen widths of content with paging give exactly two stops, at offsets 0 and W, which
    // changeReserve and changeNew scroll to.
    mainScroll->setContentSize({ 2 * W, H - top });
    mainScroll->setPagingEnabled(true);
    mainScroll->setDelegate(std::weak_ptr<UI::ScrollViewDelegate>(weak));
    view()->addSubview(mainScroll);

    auto setUp = [&](const std::shared_ptr<UI::TableView>& table, double x, void (ReserveGameVC::*reload)()) {
        table->setFrame({ x, 0, W, H - top });
        table->setBackgroundColor(Gfx::Color::whiteColor());
        table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
        // Zero estimates turn estimating off, so the table works with the exact heights from the
        // delegate methods below.
        table->setEstimatedRowHeight(0);
        table->setEstimatedSectionHeaderHeight(0);
        table->setEstimatedSectionFooterHeight(0);
        table->setDataSource(weak);
        table->setDelegate(weak);
        std::weak_ptr<UI::TableView> weakTable = table;
        // The table is captured weakly since it owns the header that owns this closure. The
        // spinner ends as soon as the request has been started, not when the reply comes, so a
        // failed request cannot leave it turning.
        table->setRefreshHeader(UI::RefreshHeader::make([weak, weakTable, reload] {
            auto self = weak.lock();
            auto held = weakTable.lock();
            if (!self || !held)
                return;
            ((*self).*reload)();
            held->refreshHeader()->endRefreshing();
        }));
        mainScroll->addSubview(table);
    };
    setUp(tableView(), 0, &ReserveGameVC::getNewGameList);
    // Stored in the member before setUp gives it a data source: isReserveTable knows this table by
    // that pointer, and an earlier call would be answered with the reservation rows.
    m_newGameTableView = UI::TableView::make({}, UI::TableViewStyle::Plain);
    setUp(m_newGameTableView, W, &ReserveGameVC::getFirstGameList);

    // Keeps the picture's 720 to 260 proportions: a 360 wide screen gives a height of 130 and,
    // with the 100 of space above it, a footer of 230.
    const double pictureHeight = W * 260 / 720;
    m_firstFootView = UI::View::make({ 0, 0, W, pictureHeight + 100 });
    auto picture = UI::ImageView::make({ 0, 100, W, pictureHeight });
    picture->setImage(UI::Image::named("qj_none2"));
    m_firstFootView->addSubview(picture);
    showTab(true);
}

// With showType "new" the screen moves to the release tab on each appearance, not only the first.
// changeNew needs the views, which viewDidLoad has built by then.
void ReserveGameVC::viewWillAppear(bool animated)
{
    ReservePageVC::viewWillAppear(animated);
    if (showType == "new")
        changeNew();
}

// Only adjusts the looks: the underline, the title colours and the reservation button, which is
// hidden on the release tab. It does not scroll, so a finished swipe can call it without starting
// another movement.
void ReserveGameVC::showTab(bool reserve)
{
    const double W = UI::Screen::main().width();
    myReserveBtn->setHidden(!reserve);
    Gfx::Rect line = m_btnLineView->frame();
    line.origin.x = reserve ? W / 4 - 30 : 3 * W / 4 - 30;
    m_btnLineView->setFrame(line);
    m_btn_1->setTitleColor(ToolClass::colorWithHex(reserve ? 0x222222 : 0x666666));
    m_btn_2->setTitleColor(ToolClass::colorWithHex(reserve ? 0x666666 : 0x222222));
}

// The tab is switched here directly, because a scroll started by code does not end in
// scrollViewDidEndDecelerating, which covers swipes only.
void ReserveGameVC::changeReserve()
{
    showTab(true);
    mainScroll->setContentOffset({ 0, 0 }, true);
}

void ReserveGameVC::changeNew()
{
    showTab(false);
    mainScroll->setContentOffset({ UI::Screen::main().width(), 0 }, true);
}

void ReserveGameVC::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    // The tables have this object as their delegate too, so their vertical scrolling can also
    // arrive here and must not change the tab.
    if (&scrollView != mainScroll.get())
        return;
    // On a 375 wide screen offset 0 gives page 0 and 375 gives page 1. Any other result, such as
    // -1 for a negative offset, leaves the tab as it is.
    const double index = std::floor(scrollView.contentOffset().x / UI::Screen::main().width());
    if (index == 1)
        showTab(false);
    else if (index == 0)
        showTab(true);
}

// Without user data the tap leads to the login instead and nothing is pushed; the user has to tap
// again afterwards.
void ReserveGameVC::toMyReserve()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto mine = ReserveMyGameVC::make();
    mine->setDelegate(std::weak_ptr<ReserveMyGameVCDelegate>(sharedAs<ReserveGameVC>()));
    if (auto navigation = navigationController())
        navigation->pushViewController(mine, true);
}

// Only the reservation list is loaded again; the release list stays as it was.
void ReserveGameVC::loginSuccess()
{
    page = 1;
    getNewGameList();
}

void ReserveGameVC::getNewGameList()
{
    // Each request takes a new number and its reply counts only while that number is the latest.
    // If request 5 starts before the reply to 4 has come, reply 4 is dropped whenever it arrives,
    // so older data cannot replace newer. A failure changes nothing and the shown list stays.
    const std::uint64_t generation = ++m_reserveGeneration;
    std::weak_ptr<ReserveGameVC> weak = sharedAs<ReserveGameVC>();
    GameApi::getNewGameList(
        Fnd::Str("0"), page,
        [weak, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (self && generation == self->m_reserveGeneration)
                self->applyReserveList(reply);
        },
        [](const HTTPError&) { });
}

void ReserveGameVC::getFirstGameList()
{
    // A counter of its own, so that reloading one list does not discard the reply the other is
    // waiting for.
    const std::uint64_t generation = ++m_firstGeneration;
    std::weak_ptr<ReserveGameVC> weak = sharedAs<ReserveGameVC>();
    GameApi::getFirstGameList(
        page,
        [weak, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (self && generation == self->m_firstGeneration)
                self->applyFirstList(reply);
        },
        [](const HTTPError&) { });
}

void ReserveGameVC::applyReserveList(const Fnd::Json& reply)
{
    // Cleared before the reply is examined, so a list is replaced and never extended, and a reply
    // that is not ok leaves the table without sections.
    m_timeArray.clear();
    m_gameArray.clear();
    const Fnd::Json& data = reply["data"];
    if (replyIsOk(reply) && data.isArray()) {
        reserveSections(data, m_timeArray, m_gameArray, [](const Fnd::Json& title) { return ToolClass::dataChangeString(title); });
        // Rows take the empty-list picture away again.
        if (reserveHasRows(m_gameArray))
            tableView()->setTableFooterView(nullptr);
    } else if (replyIsOk(reply) && page == 1) {
        // Reached when the reply is ok but its data is no array, which on the first page means an
        // empty list.
        tableView()->setTableFooterView(footView());
    }
    tableView()->reloadData();
}

void ReserveGameVC::applyFirstList(const Fnd::Json& reply)
{
    // Both days are worked out once per reply, so all its labels are measured against the same
    // date. The finished titles are stored, so "today" stays as it was at load time until the next
    // reply.
    const std::string today = dayText(0);
    const std::string yesterday = dayText(1);
    m_firstTitleArray.clear();
    m_firstGameArray.clear();
    const Fnd::Json& data = reply["data"];
    if (replyIsOk(reply) && data.isArray()) {
        // A label is replaced only when its text equals one of the two days exactly; any other
        // label becomes the title as it is.
        reserveSections(data, m_firstTitleArray, m_firstGameArray, [&](const Fnd::Json& label) {
            const std::string text = ToolClass::dataChangeString(label);
            if (text == today)
                return reserveText("今日首发");
            if (text == yesterday)
                return reserveText("昨日首发");
            return text;
        });
        if (reserveHasRows(m_firstGameArray))
            m_newGameTableView->setTableFooterView(nullptr);
    } else if (replyIsOk(reply) && page == 1) {
        m_newGameTableView->setTableFooterView(m_firstFootView);
    }
    m_newGameTableView->reloadData();
}

// Compares addresses, so every table other than the release table counts as the reservation table.
bool ReserveGameVC::isReserveTable(const UI::TableView& table) const { return &table != m_newGameTableView.get(); }

// Returns null for an index path outside the stored rows. The pointer leads into the row arrays
// and is valid only until the next reply clears them, so it must not be kept or captured by a
// callback.
const Fnd::Json* ReserveGameVC::rowAt(const UI::TableView& table, const UI::IndexPath& indexPath) const
{
    const auto& sections = isReserveTable(table) ? m_gameArray : m_firstGameArray;
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= sections.size())
        return nullptr;
    const auto& rows = sections[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(indexPath.row)];
}

std::optional<std::int64_t> ReserveGameVC::numberOfSectionsInTableView(UI::TableView& table)
{
    return static_cast<std::int64_t>(isReserveTable(table) ? m_timeArray.size() : m_firstTitleArray.size());
}

std::int64_t ReserveGameVC::numberOfRowsInSection(UI::TableView& table, std::int64_t section)
{
    const auto& sections = isReserveTable(table) ? m_gameArray : m_firstGameArray;
    // The sign is tested before the cast, as a negative section would otherwise become a huge
    // index.
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size())
        return 0;
    return static_cast<std::int64_t>(sections[static_cast<std::size_t>(section)].size());
}

std::optional<double> ReserveGameVC::heightForRowAtIndexPath(UI::TableView& table, const UI::IndexPath&)
{
    return isReserveTable(table) ? m_rowHeight : 105;
}

std::optional<double> ReserveGameVC::heightForHeaderInSection(UI::TableView& table, std::int64_t)
{
    // Has to match the height viewForHeaderInSection gives its view, which repeats the 34 and 40.
    return reserveFit(isReserveTable(table) ? 34 : 40);
}

std::optional<double> ReserveGameVC::heightForFooterInSection(UI::TableView& table, std::int64_t)
{
    // No footer in the reservation table, since a gap there would break the timeline between a
    // section's last row and the next header.
    return isReserveTable(table) ? 0 : reserveFit(5);
}

std::shared_ptr<UI::View> ReserveGameVC::viewForHeaderInSection(UI::TableView& table, std::int64_t section)
{
    const double W = UI::Screen::main().width();
    const bool reserve = isReserveTable(table);
    const auto& titles = reserve ? m_timeArray : m_firstTitleArray;
    // A section without a stored title gets an empty text, so a header is returned in any case.
    const std::string title = section >= 0 && static_cast<std::size_t>(section) < titles.size() ? titles[static_cast<std::size_t>(section)] : "";
    auto header = UI::View::make({ 0, 0, W, reserveFit(reserve ? 34 : 40) });
    header->setBackgroundColor(Gfx::Color::whiteColor());
    if (!reserve) {
        auto label = UI::Label::make({ reserveFit(15), 10, W - reserveFit(15), reserveFit(30) });
        label->setFont(Gfx::Font::boldSystem(reserveFit(18)));
        label->setTextColor(ToolClass::colorWithHex(0x222222));
        label->setText(title);
        header->addSubview(label);
        return header;
    }
    auto line = UI::View::make({ reserveFit(12), 0, 0.5, header->frame().height() });
    line->setBackgroundColor(ToolClass::colorWithHex(0xFE4200));
    header->addSubview(line);
    // The dot's centre lies on the timeline: it starts at 9 and is 6 wide, which puts the middle
    // at 12, the line's x. It is added after the line in order to cover it.
    auto dot = UI::View::make({ reserveFit(9), reserveFit(23), reserveFit(6), reserveFit(6) });
    dot->setBackgroundColor(ToolClass::colorWithHex(0xFE4200));
    dot->layer().setCornerRadius(reserveFit(3));
    header->addSubview(dot);
    auto clock = UI::ImageView::make({ reserveFit(22), reserveFit(18), reserveFit(15), reserveFit(15) });
    clock->setImage(UI::Image::named("qoa_home_clock10"));
    header->addSubview(clock);
    const double x = clock->frame().maxX() + reserveFit(4);
    auto label = UI::Label::make({ x, reserveFit(17), W - x, reserveFit(18) });
    label->setFont(Gfx::Font::boldSystem(reserveFit(16)));
    label->setTextColor(ToolClass::colorWithHex(0xFE4200));
    label->setText(title);
    header->addSubview(label);
    return header;
}

std::shared_ptr<UI::TableViewCell> ReserveGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const Fnd::Json* row = rowAt(table, indexPath);
    // The table needs a cell in any case, so an index path without a row is shown with an empty
    // game. The row is copied and does not depend on the arrays afterwards.
    const Fnd::Json game = row ? *row : Fnd::Json();
    if (isReserveTable(table)) {
        auto cell = std::dynamic_pointer_cast<ReserveGameCell>(table.dequeueReusableCellWithIdentifier("ReserveGameCell"));
        if (!cell) {
            cell = BaseTableViewCell::makeWithReuseIdentifier<ReserveGameCell>("ReserveGameCell");
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        cell->setGameModel(game);
        cell->setIndexPath(indexPath);
        std::weak_ptr<ReserveGameVC> weak = sharedAs<ReserveGameVC>();
        // The callback hands over the game itself and the index path is ignored, so a reload
        // between showing the cell and the tap cannot pick another row.
        cell->setAttendClick([weak](const Fnd::Json& tapped, const UI::IndexPath&) {
            if (auto self = weak.lock())
                self->attend(tapped);
        });
        return cell;
    }
    auto model = GameModel::modelWithDict(game);
    // The first argument is a null pointer that only carries the cell type. Each type has its own
    // identifier, so a dequeued cell fits the cast; if none is there, a new one is made.
    auto make = [&](auto made, const char* identifier) {
        using Cell = typename decltype(made)::element_type;
        auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = Cell::initWithReuseIdentifier(identifier);
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        cell->setGameModel(model);
        return std::static_pointer_cast<UI::TableViewCell>(cell);
    };
    if (model->game_type == 1)
        return make(std::shared_ptr<BTGameCell>(), "gameCell");
    if (model->game_type == 2)
        return make(std::shared_ptr<ZKGameCell>(), "MobGameCell");
    // Also takes every game_type other than 1 and 2.
    return make(std::shared_ptr<H5GameCell>(), "H5GameCell");
}

void ReserveGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    const Fnd::Json* row = rowAt(table, indexPath);
    if (!row)
        return;
    // Reservation rows give their id and status straight from the reply, while release rows go
    // through GameModel and pass an empty state. Without a valid id no detail page opens.
    Fnd::Str gameid;
    Fnd::Str state("");
    if (isReserveTable(table)) {
        gameid = Fnd::Str(ToolClass::dataChangeString((*row)["gameid"]));
        state = Fnd::Str(ToolClass::dataChangeString((*row)["status"]));
    } else {
        gameid = GameModel::modelWithDict(*row)->gameid;
    }
    if (!Fnd::isValidText(gameid))
        return;
    std::weak_ptr<ReserveGameVC> weak = sharedAs<ReserveGameVC>();
    pushDetail(gameid, state, [weak](const Fnd::Str& changed) {
        if (auto self = weak.lock())
            self->cancelReserve(changed);
    });
}

// The tip appears only if the reply says "reserve" and the row is known, but the stored status is
// flipped in either case, so a cancelled reservation is covered as well.
void ReserveGameVC::reserveSucceeded(const std::string& gameid, const Fnd::Json& data, const Fnd::Json* row)
{
    if (row && data["op"].isText() && data["op"].text() == "reserve")
        addSuccessTipView(*row, ReserveTips::couponName(data));
    cancelReserve(Fnd::Str(gameid));
}

// Flips the status rather than only cancelling: "0" becomes "1" and "1" becomes "0", while other
// values stay. It must therefore run once per change, as a second call would undo the first. The
// loops do not stop at a match, so a game listed in several sections changes in all of them.
void ReserveGameVC::cancelReserve(const Fnd::Str& gameid)
{
    const std::string id = gameid.isNil() ? std::string("(null)") : gameid.utf8();
    for (auto& section : m_gameArray) {
        for (auto& row : section) {
            if (ToolClass::dataChangeString(row["gameid"]) != id || !row.isObject())
                continue;
            const std::string status = ToolClass::dataChangeString(row["status"]);
            if (status == "0")
                row.set("status", Fnd::Json("1"));
            else if (status == "1")
                row.set("status", Fnd::Json("0"));
        }
    }
    // The reload redraws the buttons from the new status; a cell that gets the same game again
    // keeps its picture strip.
    tableView()->reloadData();
}

// Hands over m_SuccessTipView together with closeSuccessTipView, which closes the tip through that
// same member.
void ReserveGameVC::addSuccessTipView(const Fnd::Json& row, const Fnd::Str& couponName)
{
    ReserveTips::showSuccess(
        *this, m_SuccessTipView, couponName, ToolClass::dataChangeString(row["gameicon"]), row["gamename"], &ReserveGameVC::closeSuccessTipView);
}

void ReserveGameVC::closeSuccessTipView() { ReserveTips::close(m_SuccessTipView); }
