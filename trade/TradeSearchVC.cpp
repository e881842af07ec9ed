/*
 * Runs a game search with a local history and hands one chosen game to the caller. Edits and the
 * search button lead to firstPageSearch, the table's footer to loadMore, and replies from both
 * meet in applyReply, which fills searchAry and swaps the history for the table. m_serial tells
 * current replies from outdated ones, and m_inFlight holds back further pages while a request is
 * out. A tapped chip or row ends in choose, which stores the pick in the history, calls the
 * callback and pops the screen.
 */
#include "trade/TradeSearchVC.h"

#include "api/facades/GameApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "trade/SearchCell.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <cmath>

UI_REGISTER_CLASS(TradeSearchVC)

void TradeSearchVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    searchAry.clear();
    recordAry.clear();
    page = 1;
    m_searchText = Fnd::Str("");
    initSubview();
    // Must follow initSubview, because the chips go into m_chipArea, which is created there.
    reloadRecords();
}

void TradeSearchVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The search box is the title view of the navigation bar, so a bar hidden by another screen
    // has to come back here.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void TradeSearchVC::viewDidAppear(bool animated)
{
    BaseVC::viewDidAppear(animated);
    m_searchField->becomeFirstResponder();
}

void TradeSearchVC::initSubview()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // Content starts below the status bar and the 44 high navigation bar.
    const double T = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<TradeSearchVC> weak = sharedAs<TradeSearchVC>();

    auto box = UI::View::make({ 60, 10, W - 120, 30 });
    box->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    box->layer().setCornerRadius(5);
    auto glass = UI::ImageView::make(UI::Image::named("bt_search"));
    glass->setFrame({ 10, 7, 16, 16 });
    box->addSubview(glass);
    // Starts 30 in, clear of the magnifier, and ends with the box: 30 + (W - 150) = W - 120.
    m_searchField = UI::TextField::make(Gfx::Rect { 30, 0, W - 150, 30 });
    m_searchField->setFont(Gfx::Font::system(13));
    m_searchField->setTextColor(ToolClass::colorWithHex(0x333333));
    m_searchField->setTintColor(Gfx::Color::rgb(0x007AFF));
    m_searchField->setReturnKeyType(UI::ReturnKeyType::Search);
    m_searchField->setPlaceholder(E::text("请输入游戏名"));
    m_searchField->shouldReturn = [weak](UI::TextField&) {
        if (auto self = weak.lock())
            self->searchClick();
        return true;
    };
    // Fires on edits of the text, so a search starts without the Search key.
    m_searchField->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->textFieldDidChange();
        },
        UI::ControlEventEditingChanged);
    box->addSubview(m_searchField);
    navigationItem()->setTitleView(box);

    auto searchBtn = E::button({ 0, 0, 40, 30 }, weak, [weak] {
        if (auto self = weak.lock())
            self->searchClick();
    });
    searchBtn->setTitle(E::text("搜索"));
    searchBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    searchBtn->titleLabel()->setFont(Gfx::Font::system(14));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(searchBtn));

    m_searchTable = UI::TableView::make({ 0, T, W, H - T });
    m_searchTable->setBackgroundColor(Gfx::Color::whiteColor());
    m_searchTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    m_searchTable->setSeparatorInset({ 0, 40, 0, 10 });
    m_searchTable->setRowHeight(50);
    m_searchTable->setDataSource(weak);
    m_searchTable->setDelegate(weak);
    // Hidden until a reply brings an array; until then the history has the same area to itself.
    m_searchTable->setHidden(true);
    m_searchTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock())
            self->loadMore();
    }));
    view()->addSubview(m_searchTable);

    m_recordView = UI::View::make({ 0, T, W, H - T });
    view()->addSubview(m_recordView);
    auto clock = UI::ImageView::make(UI::Image::named("qoa_tra_click"));
    clock->setFrame({ 20, 20, 17, 17 });
    m_recordView->addSubview(clock);
    const auto& home = LanguageManage::shared().homeTextData;
    auto heading = UI::Label::make(Gfx::Rect { 45, 20, 200, 17 });
    // Entry 142 exists only in a list of at least 143 texts; a missing or shorter list falls back
    // to the built-in heading.
    heading->setText(Fnd::Str(home && home->size() > 142 ? (*home)[142] : std::string("历史记录")));
    heading->setFont(Gfx::Font::boldSystem(17));
    heading->setTextColor(ToolClass::colorWithHex(0x232323));
    m_recordView->addSubview(heading);
    m_chipArea = UI::View::make({ 0, 57, W, H - T - 57 });
    m_recordView->addSubview(m_chipArea);
}

// --- The history

void TradeSearchVC::reloadRecords()
{
    // Rebuilds list and chips from the database instead of patching them. The tags carry list
    // indexes, so after a removal the chips behind the gap need new tags as well.
    recordAry.clear();
    {
        // The inner scope ends the cursor and the helper before the views are rebuilt.
        DBHelper db;
        auto rows = db.getAllSearchTradeRecord();
        while (rows.next()) {
            Fnd::Json record = Fnd::Json::object();
            record.set("name", rows.stringForColumn("name"));
            record.set("gameid", rows.stringForColumn("gameid"));
            recordAry.push_back(std::move(record));
        }
    }
    // Works on its own copy of the list, as removing a chip changes the parent's subviews during
    // the loop.
    const auto chips = m_chipArea->subviews();
    for (const auto& chip : chips)
        chip->removeFromSuperview();
    for (std::size_t i = 0; i < recordAry.size(); ++i)
        m_chipArea->addSubview(createView(recordAry[i], static_cast<std::int64_t>(i)));
    // The clock and the heading sit in m_recordView too, so an empty history leaves neither
    // behind.
    if (recordAry.empty())
        m_recordView->setHidden(true);
}

std::shared_ptr<UI::View> TradeSearchVC::createView(const Fnd::Json& record, std::int64_t tag)
{
    const double W = UI::Screen::main().width();
    // Two columns with margins of 20 and a gap of 5. For W = 375 a chip is 165 wide; tag 3 gets x
    // = 20 + 1 * 170 = 190 and y = 1 * 40 = 40, so its right edge is at 355, which is 20 from the
    // screen's edge.
    const double width = (W - 45) / 2;
    const double x = 20 + static_cast<double>(tag % 2) * (width + 5);
    const double y = std::floor(static_cast<double>(tag / 2)) * 40;
    auto chip = UI::View::make({ x, y, width, 30 });
    chip->setBackgroundColor(Gfx::Color::whiteColor());
    chip->layer().setBorderWidth(1);
    chip->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    chip->layer().setCornerRadius(3);
    std::weak_ptr<TradeSearchVC> weak = sharedAs<TradeSearchVC>();

    auto nameBtn = UI::Button::make(Gfx::Rect { 0, 0, width - 30, 30 });
    // The tag carries the index to the shared handler: chip 3 gets 103 here and 1003 on its delete
    // button, and the handlers subtract the same base.
    nameBtn->setTag(tag + nameTagBase);
    nameBtn->addAction([weak](UI::Control& sender, UI::Event*) {
        if (auto self = weak.lock())
            self->recordClick(static_cast<UI::Button&>(sender));
    },
        UI::ControlEventTouchUpInside);
    nameBtn->addSubview(EditionParts::label({ 10, 0, width - 40, 30 }, record["name"].str().utf8(), Gfx::Font::system(13), 0x333333));
    chip->addSubview(nameBtn);

    auto deleteBtn = UI::Button::make(Gfx::Rect { width - 30, 0, 30, 30 });
    deleteBtn->setTag(tag + deleteTagBase);
    deleteBtn->addAction([weak](UI::Control& sender, UI::Event*) {
        if (auto self = weak.lock())
            self->deleteRecordClick(static_cast<UI::Button&>(sender));
    },
        UI::ControlEventTouchUpInside);
    auto cross = UI::ImageView::make(UI::Image::named("qoa_close_gray"));
    // Centres the 12 point cross in the 30 point button, leaving 9 on each side; the whole button
    // takes the touch.
    cross->setFrame({ 9, 9, 12, 12 });
    deleteBtn->addSubview(cross);
    chip->addSubview(deleteBtn);
    return chip;
}

void TradeSearchVC::recordClick(UI::Button& button)
{
    const std::int64_t index = button.tag() - nameTagBase;
    // A tag that no longer fits the list is ignored. The sign is tested first, since the cast
    // would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= recordAry.size())
        return;
    // A copy, so the record outlives any change to recordAry made while choose runs the caller's
    // callback.
    const Fnd::Json record = recordAry[static_cast<std::size_t>(index)];
    choose(record["name"].str(), record["gameid"].str());
}

void TradeSearchVC::deleteRecordClick(UI::Button& button)
{
    const std::int64_t index = button.tag() - deleteTagBase;
    if (index < 0 || static_cast<std::size_t>(index) >= recordAry.size())
        return;
    {
        DBHelper db;
        // The entry is removed by its name; the gameid plays no part.
        db.deleteOneSearchTradeRecord(recordAry[static_cast<std::size_t>(index)]["name"].str());
    }
    // Reads the history again, which also renumbers the tags of the remaining chips.
    reloadRecords();
}

// Common end of a chip tap and a row tap. The order is history, callback, pop, so the caller has
// the game before the screen starts to leave; without a callback the pick is still stored and the
// screen still pops.
void TradeSearchVC::choose(const Fnd::Str& name, const Fnd::Str& gameid)
{
    {
        DBHelper db;
        db.insertSearchTradeRecord(name, gameid);
    }
    // Calling an empty std::function would throw.
    if (chooseGameClick)
        chooseGameClick(name, gameid);
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// --- Searching

void TradeSearchVC::textFieldDidChange()
{
    // Unlike searchClick this has no check for empty text: clearing the box asks for page 1 with
    // an empty name and keeps the keyboard up.
    m_searchText = m_searchField->text();
    firstPageSearch();
}

void TradeSearchVC::searchClick()
{
    m_searchText = m_searchField->text();
    // An explicit search needs a name; without one the hint is shown, the keyboard stays and no
    // request goes out.
    if (m_searchText.isNil() || m_searchText.isEmpty()) {
        ToolClass::showMessage(EditionParts::text("请输入游戏名"));
        return;
    }
    m_searchField->resignFirstResponder();
    firstPageSearch();
}

void TradeSearchVC::firstPageSearch()
{
    page = 1;
    // Each page-1 search takes a new number, and its callbacks carry it. Typing "a" and then "ab"
    // from a fresh screen gives 1 and 2; if the reply to 1 comes last, applyReply sees 1 against 2
    // and drops it.
    const std::uint64_t serial = ++m_serial;
    m_inFlight = true;
    std::weak_ptr<TradeSearchVC> weak = sharedAs<TradeSearchVC>();
    GameApi::gameSearch(
        m_searchText.isNil() ? Fnd::Str("") : m_searchText, 1,
        [weak, serial](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyReply(serial, 1, reply);
        },
        [weak, serial](const HTTPError&) {
            // The failure of a replaced search must not clear the flag, which by then belongs to
            // the newer request.
            if (auto self = weak.lock(); self && serial == self->m_serial)
                self->m_inFlight = false;
        });
}

void TradeSearchVC::loadMore()
{
    auto footer = m_searchTable->refreshFooter();
    // One request at a time: a second pull would ask for the same page + 1 and append its rows
    // twice. The footer is released at once, as no reply will do it for this pull.
    if (m_inFlight) {
        footer->endRefreshing();
        return;
    }
    // The next page number stays local; page moves in applyReply once the rows are in, so a failed
    // request can be repeated with the same number.
    const int requested = page + 1;
    // Read, not raised: a further page belongs to the current search and becomes outdated when a
    // new page-1 search raises the number.
    const std::uint64_t serial = m_serial;
    m_inFlight = true;
    std::weak_ptr<TradeSearchVC> weak = sharedAs<TradeSearchVC>();
    GameApi::gameSearch(
        m_searchText, requested,
        [weak, serial, requested](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyReply(serial, requested, reply);
        },
        [weak, serial](const HTTPError&) {
            auto self = weak.lock();
            if (!self || serial != self->m_serial)
                return;
            self->m_inFlight = false;
            self->m_searchTable->refreshFooter()->endRefreshing();
        });
}

// Takes the replies of both kinds of request. requested decides whether the rows replace the list
// or extend it, and the table is reloaded after searchAry has its final content.
void TradeSearchVC::applyReply(std::uint64_t serial, int requested, const Fnd::Json& reply)
{
    // A reply to a search that a newer page-1 search replaced.
    if (serial != m_serial)
        return;
    m_inFlight = false;
    const Fnd::Json& data = reply["data"];
    auto footer = m_searchTable->refreshFooter();
    // The old rows are dropped when the new reply arrives, not when the search starts, so they
    // stay on show while it runs.
    if (requested == 1)
        searchAry.clear();
    if (data.isArray()) {
        for (std::size_t i = 0; i < data.size(); ++i)
            searchAry.push_back(GameModel::modelWithDict(data[i]));
        // An empty array counts as a page as well: the counter moves and the table takes the
        // history's place even with no rows.
        page = requested;
        m_recordView->setHidden(true);
        m_searchTable->setHidden(false);
        if (requested == 1)
            footer->setHidden(false);
    } else if (requested > 1) {
        // A later page without an array is taken as the end of the list, so the footer goes; the
        // next page-1 array brings it back.
        footer->setHidden(true);
    }
    if (requested > 1)
        footer->endRefreshing();
    m_searchTable->reloadData();
}

std::int64_t TradeSearchVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(searchAry.size()); }

// Must agree with the row height of 50 set in initSubview.
std::optional<double> TradeSearchVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return 50.0; }

std::shared_ptr<UI::TableViewCell> TradeSearchVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<SearchCell>(table.dequeueReusableCellWithIdentifier("searchCell"));
    // The cast gives null both when nothing is queued and when the queued cell has another type;
    // either way a new cell is made.
    if (!cell)
        cell = SearchCell::initWithReuseIdentifier("searchCell");
    const std::size_t row = static_cast<std::size_t>(indexPath.row);
    if (row < searchAry.size())
        cell->setGameModel(searchAry[row]);
    return cell;
}

void TradeSearchVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    m_searchField->resignFirstResponder();
    const std::size_t row = static_cast<std::size_t>(indexPath.row);
    if (row >= searchAry.size())
        return;
    // Holds its own reference, so the game stays alive through the callback even if searchAry
    // changes.
    auto game = searchAry[row];
    choose(game->gamename, game->gameid);
}
