/*
 * Runs the server-open page: a type switch, three day tabs and a sideways pager with one table per
 * day. A type switch empties the lists and passes to btnClick, which makes a day current and asks
 * for its first page when its list is empty. Requests go out through sendPage and come back to the
 * day they were sent for. Rows, page counts, in-flight flags and generations are held per day,
 * while page and dt follow the day shown. A reply is dropped when its type or day generation is no
 * longer the current one.
 */
#include "catalogue/OpenFormVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/H5FormCell.h"
#include "catalogue/OpenFormCell.h"
#include "catalogue/ServerListParts.h"
#include "kernel/models/GameModel.h"
#include "screenparts/balls/SuspendedBallView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace {

// The segment position of a game type among the home page codes (0: not offered).
int openFormPosition(int type)
{
    const AppDelegate& app = AppDelegate::shared();
    return type == 1 ? app.typeIndexBT : type == 2 ? app.typeIndexZK : type == 3 ? app.typeIndexH5 : 0;
}

}

// These words are sent to the server and also stored in dt, which shownDay turns back into a Day,
// so a change here has to be made there too. Any day but the first two becomes "lishi".
Fnd::Str OpenFormVC::dayWord(Day day)
{
    return Fnd::Str(day == Today ? "today" : day == Tomorrow ? "tomorrow" : "lishi");
}

void OpenFormVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    page = 1;
    dt = dayWord(Today);
    for (auto& rows : dayRows)
        rows.clear();
    // A day's count is the last page its list holds, and load-more asks for the count plus one. It
    // starts at 1 because the first page is requested by number, not from the count.
    dayPages = { 1, 1, 1 };
    // Has to come before the type is chosen, since switchType reloads the tables and presses the
    // first day button.
    initSubview();
    // A type of 0 means none was set; the first of the home page codes is taken then. Any value
    // other than 1 and 2 ends up as H5 below.
    int type = gameType;
    if (type == 0)
        type = Fnd::Json(ToolClass::dataChangeString(AppDelegate::shared().frameAry[0])).intValue();
    if (type == 1)
        to_bt();
    else if (type == 2)
        to_mob();
    else
        to_h5();
}

void OpenFormVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Without a navigation controller there is neither a bar to show nor a view to carry the ball,
    // so both steps are skipped.
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, animated);
        navigation->view()->addSubview(SuspendedBallView::createView());
    }
}

void OpenFormVC::dealloc()
{
    // Done before the base class tears down, so no notification reaches an object that is half
    // gone.
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

void OpenFormVC::initSubview()
{
    const auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double statusBar = screen.statusBarHeight();
    // The closures below are stored in views that this page holds, so a strong pointer in them
    // would keep the page alive through its own views.
    std::weak_ptr<OpenFormVC> weak = sharedAs<OpenFormVC>();

    // The type control in the navigation bar.
    const double codes = static_cast<double>(AppDelegate::shared().frameAry.size());
    // Each code gets 80 points and the whole is centred: three codes make 240, which on a screen
    // 375 wide starts at 67.5.
    titleView = UI::View::make(Gfx::Rect { (width - 80 * codes) / 2, 27, 80 * codes, 30 });
    titleView->setBackgroundColor(ToolClass::colorWithHex(0xF6F6F6));
    titleView->layer().setCornerRadius(15);
    titleView->setClipsToBounds(true);
    btnBg = UI::View::make(Gfx::Rect { 0, 0, 80, 30 });
    btnBg->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    btnBg->layer().setCornerRadius(15);
    // Added before the buttons so that their titles are drawn over the sliding highlight.
    titleView->addSubview(btnBg);
    // Makes the button for one type, or returns null when the home page codes do not offer it. The
    // three button fields can therefore be null, and switchType checks for that.
    auto segment = [&](int type, std::size_t titleIndex, void (OpenFormVC::*action)()) -> std::shared_ptr<UI::Button> {
        int position = openFormPosition(type);
        if (position <= 0)
            return nullptr;
        // Positions count from 1, so the second segment starts at 80.
        auto button = UI::Button::make(Gfx::Rect { 80.0 * (position - 1), 0, 80, 30 });
        button->layer().setCornerRadius(15);
        button->titleLabel()->setFont(Gfx::Font::boldSystem(15));
        button->setTitle(Fnd::Str(textAt(LanguageManage::shared().searchTextData, titleIndex)));
        button->setTitleColor(type == 1 ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x333333));
        button->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        titleView->addSubview(button);
        return button;
    };
    btBtn = segment(1, 12, &OpenFormVC::to_bt);
    mobBtn = segment(2, 14, &OpenFormVC::to_mob);
    h5Btn = segment(3, 15, &OpenFormVC::to_h5);
    navigationItem()->setTitleView(titleView);

    // The day tabs.
    auto dayBar = UI::View::make(Gfx::Rect { 0, statusBar + 44, width, 40 });
    dayBar->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(dayBar);
    for (int day = Today; day <= History; ++day) {
        auto button = UI::Button::make(Gfx::Rect { width / 3 * day, 0, width / 3, 40 });
        button->titleLabel()->setFont(Gfx::Font::system(15));
        button->setTitle(Fnd::Str(textAt(LanguageManage::shared().homeTextData, 25 + static_cast<std::size_t>(day))));
        button->setTitleColor(ToolClass::colorWithHex(day == Today ? 0x288DFF : 0x333333));
        // btnClick turns these tags, 101 to 103, back into a day.
        button->setTag(101 + day);
        // The button keeps this action, so a strong pointer to it in the closure would be a cycle
        // that never frees it.
        std::weak_ptr<UI::Button> weakButton = button;
        button->addAction(
            [weak, weakButton] {
                auto self = weak.lock();
                auto sender = weakButton.lock();
                if (self && sender)
                    self->btnClick(*sender);
            },
            UI::ControlEventTouchUpInside);
        dayBar->addSubview(button);
        dayButtons[static_cast<std::size_t>(day)] = button;
    }
    orangeLine = UI::View::make(Gfx::Rect { (width / 3 - 20) / 2, 36, 20, 4 });
    orangeLine->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    orangeLine->layer().setCornerRadius(2);
    dayBar->addSubview(orangeLine);

    // The pager with the three lists.
    const double pagerHeight = screen.height() - (statusBar + 44) - (statusBar > 20 ? 83 : 49) - 40;
    // The height is what remains after the status bar, 44 for the navigation bar, 40 for the day
    // tabs and a bottom strip of 83 or 49, depending on whether the status bar is taller than 20.
    // A screen 667 high with a status bar of 20 leaves 667 - 64 - 49 - 40 = 514.
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, dayBar->frame().maxY(), width, pagerHeight });
    mainScroll->setPagingEnabled(true);
    // Three screen widths across and no content height, so the pager moves sideways and leaves
    // vertical scrolling to the tables.
    mainScroll->setContentSize({ 3 * width, 0 });
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setDelegate(weak);
    view()->addSubview(mainScroll);
    for (int day = Today; day <= History; ++day) {
        auto table = UI::TableView::make(Gfx::Rect { width * day, 0, width, pagerHeight }, UI::TableViewStyle::Plain);
        table->setRowHeight(90);
        table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
        table->setDataSource(weak);
        table->setDelegate(weak);
        const auto index = static_cast<std::size_t>(day);
        // Both controls act on the day shown.
        table->setRefreshFooter(UI::RefreshFooter::make([weak, index] {
            // The control closes as soon as getServer returns, without waiting for the reply. What
            // holds off a second load-more is m_inFlight, not the control's state.
            if (auto self = weak.lock()) {
                self->getServer();
                self->dayTables[index]->refreshFooter()->endRefreshing();
            }
        }));
        table->setRefreshHeader(UI::RefreshHeader::make([weak, index] {
            // Unlike load-more, a pull is not held off by a running request: getServer1 makes the
            // earlier one stale and sends again.
            if (auto self = weak.lock()) {
                self->getServer1();
                self->dayTables[index]->refreshHeader()->endRefreshing();
            }
        }));
        mainScroll->addSubview(table);
        dayTables[index] = table;
    }
}

void OpenFormVC::to_bt() { switchType(1); }
void OpenFormVC::to_mob() { switchType(2); }
void OpenFormVC::to_h5() { switchType(3); }

void OpenFormVC::switchType(int type)
{
    // Every reply asked for before belongs to another type's lists.
    ++m_typeGeneration;
    // Dropped replies leave their flag untouched, so the flags have to be cleared here; otherwise
    // a day with a request under way would refuse load-more under the new type.
    m_inFlight = {};
    for (std::size_t day = 0; day < dayRows.size(); ++day) {
        dayRows[day].clear();
        dayPages[day] = 1;
        // Reloading right after the clear keeps the table's row count in step with the emptied
        // list.
        dayTables[day]->reloadData();
    }
    // Must be set before btnClick below, because sendPage reads it for the request.
    gameType = type;
    const std::shared_ptr<UI::Button>* segments[] = { &btBtn, &mobBtn, &h5Btn };
    for (int other = 1; other <= 3; ++other) {
        // Types 1 to 3 map to entries 0 to 2, and the entry is null for a type that is not
        // offered.
        if (const auto& button = *segments[other - 1])
            button->setTitleColor(other == type ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x333333));
    }
    // Position 3 gives 160. A type that is not offered has position 0 and gives -80, which moves
    // the highlight out of the clipped title view.
    const double x = 80.0 * openFormPosition(type) - 80;
    UI::View::animate(0.25, [this, x] { btnBg->setFrame({ x, 0, 80, 30 }); });
    // The lists were emptied above, so this press finds no rows for today and asks for the first
    // page.
    btnClick(*dayButtons[Today]);
    mainScroll->setContentOffset({ 0, 0 }, true);
}

void OpenFormVC::btnClick(UI::Button& button)
{
    const Day day = button.tag() == 101 ? Today : button.tag() == 102 ? Tomorrow : History;
    const auto index = static_cast<std::size_t>(day);
    // page and dt have to change before getServer1 is called, since it finds the day to load
    // through dt.
    page = dayPages[index];
    dt = dayWord(day);
    for (std::size_t other = 0; other < dayButtons.size(); ++other)
        dayButtons[other]->setTitleColor(ToolClass::colorWithHex(other == index ? 0x288DFF : 0x333333));
    const double width = UI::Screen::main().width();
    const Gfx::Rect tab = dayButtons[index]->frame();
    const double barHeight = dayButtons[index]->superview() ? dayButtons[index]->superview()->frame().height() : 40;
    // The line keeps its centred place within the chosen tab: the second tab of a 375 wide screen
    // starts at 125, so the line moves to 177.5.
    UI::View::animate(0.25, [this, tab, width, barHeight] { orangeLine->setFrame({ tab.x() + (width / 3 - 20) / 2, barHeight - 4, 20, 4 }); });
    // A day that already has rows is shown as it is, without a request. If its first page is still
    // on the way the list is empty, so it is asked for again and the earlier reply is dropped.
    if (dayRows[index].empty())
        getServer1();
    mainScroll->setContentOffset({ width * index, 0 }, true);
}

// Reads the day back from dt, so it depends on the words of dayWord; any other text counts as
// History.
OpenFormVC::Day OpenFormVC::shownDay() const
{
    if (dt.utf8() == "today")
        return Today;
    return dt.utf8() == "tomorrow" ? Tomorrow : History;
}

// Finds the day by comparing addresses, which lets each table read its own list even while another
// day is current. A table that is not one of the three gives no day.
std::optional<OpenFormVC::Day> OpenFormVC::dayOfTable(const UI::TableView& table) const
{
    for (std::size_t day = 0; day < dayTables.size(); ++day) {
        if (dayTables[day].get() == &table)
            return static_cast<Day>(day);
    }
    return std::nullopt;
}

void OpenFormVC::scrollViewWillEndDragging(UI::ScrollView& scrollView, Gfx::Point, Gfx::Point* targetContentOffset)
{
    // The tables share this delegate, so their own drags can arrive here and must not change the
    // day.
    if (&scrollView != mainScroll.get() || !targetContentOffset)
        return;
    const double width = UI::Screen::main().width();
    // The target is where the pager will come to rest, so the tab changes while the page is still
    // moving: 750 on a width of 375 gives 2, which is History. The range check below keeps the
    // index within the buttons.
    const auto index = static_cast<long long>(targetContentOffset->x / width);
    if (index >= Today && index <= History)
        btnClick(*dayButtons[static_cast<std::size_t>(index)]);
}

// ---- Paging

void OpenFormVC::getServer1()
{
    const Day day = shownDay();
    const auto index = static_cast<std::size_t>(day);
    dayPages[index] = 1;
    page = 1;
    // Makes requests still under way for this day stale, so an old later page cannot be added to
    // the fresh list. Other days keep theirs.
    ++m_dayGenerations[index];
    sendPage(day, 1);
}

void OpenFormVC::getServer()
{
    const Day day = shownDay();
    const auto index = static_cast<std::size_t>(day);
    // A second request now would ask for the same page number, and its rows would be added twice.
    if (m_inFlight[index])
        return;
    page = dayPages[index];
    // The count moves on when the page arrives, not here, so after a failure the next load-more
    // asks for the same page.
    sendPage(day, dayPages[index] + 1);
}

void OpenFormVC::sendPage(Day day, std::int32_t requested)
{
    const auto index = static_cast<std::size_t>(day);
    m_inFlight[index] = true;
    std::weak_ptr<OpenFormVC> weak = sharedAs<OpenFormVC>();
    // Both generations are copied at sending time and compared when the reply comes. If page 3
    // goes out under day generation 4 and a pull raises it to 5, the reply for page 3 no longer
    // matches and is dropped.
    const std::uint64_t typeGeneration = m_typeGeneration;
    const std::uint64_t dayGeneration = m_dayGenerations[index];
    auto current = [weak, typeGeneration, dayGeneration, index]() -> std::shared_ptr<OpenFormVC> {
        auto self = weak.lock();
        if (!self || self->m_typeGeneration != typeGeneration || self->m_dayGenerations[index] != dayGeneration)
            return nullptr;
        // Cleared only after the checks, because for a stale reply the flag already belongs to a
        // newer request.
        self->m_inFlight[index] = false;
        return self;
    };
    GameApi::getServerList(dayWord(day), requested, gameType,
        [current, day, requested](const Fnd::Json& reply) {
            if (auto self = current()) {
                if (requested == 1)
                    self->firstPageArrived(day, reply);
                else
                    self->laterPageArrived(day, reply, requested);
            }
        },
        [current, day, requested](const HTTPError& error) {
            if (auto self = current()) {
                // A failed first page is logged and the rows stay as they are; a failed later page
                // puts up the picture that offers a retry.
                if (requested == 1)
                    Fnd::log(Fnd::format("开服表 error == %@", error.message));
                else
                    self->laterPageFailed(day);
            }
        });
}

// A refused reply shows its message and a data array replaces the rows. A reply without an array
// leaves earlier rows alone and shows the empty footer only when there are none.
void OpenFormVC::firstPageArrived(Day day, const Fnd::Json& reply)
{
    const auto index = static_cast<std::size_t>(day);
    auto& table = *dayTables[index];
    if (!ServerListParts::replyOk(reply)) {
        ServerListParts::toastMessage(reply);
    } else if (reply["data"].isArray()) {
        auto& rows = dayRows[index];
        rows.clear();
        for (const auto& entry : reply["data"].items())
            rows.push_back(GameModel::modelWithDict(entry));
        for (const auto& list : dayTables) {
            // Brings back the load-more control, which laterPageArrived hides at the end of a
            // list.
            list->refreshFooter()->setHidden(false);
            list->setTableFooterView(nullptr);
        }
    } else if (dayRows[index].empty()) {
        table.setTableFooterView(ServerListParts::emptyFooter());
    }
    table.reloadData();
}

void OpenFormVC::laterPageArrived(Day day, const Fnd::Json& reply, std::int32_t requested)
{
    const auto index = static_cast<std::size_t>(day);
    auto& table = *dayTables[index];
    if (!ServerListParts::replyOk(reply)) {
        ServerListParts::toastMessage(reply);
    } else if (reply["data"].isArray()) {
        // From here the page counts as loaded: with the count at 2, the reply for page 3 sets it
        // to 3 and the next request is for 4.
        dayPages[index] = requested;
        // The user may have changed the day while the request ran; page belongs to the day shown,
        // so another day's reply must not touch it.
        if (day == shownDay())
            page = requested;
        for (const auto& entry : reply["data"].items())
            dayRows[index].push_back(GameModel::modelWithDict(entry));
        table.setTableFooterView(nullptr);
    } else {
        // An accepted reply without an array marks the end of the list, so load-more stays hidden
        // until a first page arrives.
        table.refreshFooter()->setHidden(true);
    }
    table.reloadData();
}

void OpenFormVC::laterPageFailed(Day day)
{
    // Remembered because the picture covers the page as a whole and the day shown may have changed
    // before it is tapped.
    m_failedDay = day;
    std::weak_ptr<OpenFormVC> weak = sharedAs<OpenFormVC>();
    ServerListParts::showNoNetwork(*view(), [weak] {
        if (auto self = weak.lock())
            self->imgClick();
    });
}

void OpenFormVC::imgClick()
{
    // The picture goes first, so it disappears even when a request for that day is already running
    // and no new one is sent.
    ServerListParts::removeNoNetwork(*view());
    // The page after the failed day's last page, whatever day is shown now.
    const Day day = m_failedDay.value_or(shownDay());
    const auto index = static_cast<std::size_t>(day);
    if (m_inFlight[index])
        return;
    sendPage(day, dayPages[index] + 1);
}

// ---- The lists

std::int64_t OpenFormVC::numberOfRowsInSection(UI::TableView& table, std::int64_t)
{
    // A table that is not one of the three has no rows.
    auto day = dayOfTable(table);
    return day ? static_cast<std::int64_t>(dayRows[static_cast<std::size_t>(*day)].size()) : 0;
}

std::shared_ptr<UI::TableViewCell> OpenFormVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // A list's rows read its own day, whatever day is shown.
    std::shared_ptr<GameModel> game;
    Fnd::Str timeType = dt;
    if (auto day = dayOfTable(table)) {
        timeType = dayWord(*day);
        const auto& rows = dayRows[static_cast<std::size_t>(*day)];
        // A row outside the list leaves the game null; the cell setters accept that and show
        // ServerOpenText::noGame().
        if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < rows.size())
            game = rows[static_cast<std::size_t>(indexPath.row)];
    }
    // Both types use the same cell class and identifier, so a cell filled by one setter can come
    // back to the other after a type switch.
    if (gameType == 1 || gameType == 2) {
        auto cell = std::dynamic_pointer_cast<OpenFormCell>(table.dequeueReusableCellWithIdentifier("OpenFormCell"));
        // Null when the table has no cell to reuse or when the one it gives is of another class.
        if (!cell)
            cell = BaseTableViewCell::makeWithReuseIdentifier<OpenFormCell>("OpenFormCell");
        if (gameType == 1)
            cell->setCellData(game, timeType);
        else
            cell->setDiscountGameCellData(game, timeType);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<H5FormCell>(table.dequeueReusableCellWithIdentifier("H5FormCell"));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<H5FormCell>("H5FormCell");
    // With any other type the H5 cell is returned unfilled, since a table needs a cell in either
    // case.
    if (gameType == 3)
        cell->setCellData(game, timeType);
    return cell;
}

void OpenFormVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto day = dayOfTable(table);
    if (!day)
        return;
    const auto& rows = dayRows[static_cast<std::size_t>(*day)];
    // The row is checked against the list as it is now, and a null entry is passed over because
    // its gameid is read below.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= rows.size() || !rows[static_cast<std::size_t>(indexPath.row)])
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(rows[static_cast<std::size_t>(indexPath.row)]->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
