/*
 * Browses games by type and genre: type buttons on top, a genre table on the left and a paged game
 * table on the right. A genre or type choice is turned into the query fields kw, order, genreid,
 * has_hd and gameType, which sendPage reads, so they must be set before a request starts. Replies
 * come back through pageArrived or pageFailed, and those with an old m_generation are dropped.
 * classifyIndex holds a genre id given from outside until its row is found, the user picks a row
 * or the type is switched. The mask and side panel live in the navigation controller's view, not
 * in this page's.
 */
#include "catalogue/GameTypeClassifyVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameClassifyBTCell.h"
#include "catalogue/GameClassifyH5Cell.h"
#include "catalogue/GameClassifyTypeCell.h"
#include "catalogue/GameClassifyView.h"
#include "catalogue/GameClassifyZKCell.h"
#include "screenparts/lists/GenreEntries.h"
#include "kernel/models/GenreModel.h"
#include "catalogue/SearchVC.h"
#include "kernel/models/GameModel.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/BarButtonItem.h"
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
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <string>

namespace {

double classifyFit(double value)
{
    return UI::Screen::fitted(value);
}

// The type of the home codes: the first code when the recommend code is not first, else the
// second when there are two, else the first; 0 without codes.
int classifyDefaultType()
{
    const auto& app = AppDelegate::shared();
    const Fnd::Json& codes = app.frameAry;
    if (!codes.isArray() || codes.empty())
        return 0;
    // With codes [2, 1], a typeIndexTJ of 0 gives 1 and any other value gives 2. A lone code [3]
    // gives 3 in both cases.
    std::size_t position = app.typeIndexTJ != 0 ? 0 : (codes.size() >= 2 ? 1 : 0);
    return codes[position].intValue();
}

// The object test comes first so that a reply of another shape is not looked up by key. An empty
// "data" array still counts as an array, which pageArrived relies on to tell "no rows" from "no
// list".
bool classifyIsArray(const Fnd::Json& reply)
{
    return reply.isObject() && reply["data"].isArray();
}

}

void GameTypeClassifyVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // These values match what setContion sets for the genre id "-5", and m_gameGenreType 0 marks
    // the first row.
    selectedIndex = -5;
    order = Fnd::Str("hot");
    genreid = Fnd::Str("");
    kw = Fnd::Str("");
    has_hd = Fnd::Str("");
    page = 1;
    m_gameGenreType = 0;
    gameAry.clear();
    genreAry.clear();
    // A type set before the view loads is kept; 0 means none was set.
    if (gameType == 0)
        gameType = classifyDefaultType();
    // The given genre goes into the first query at once. Its row can be marked only later, when
    // getGenre's reply has filled genreAry, so classifyIndex is not cleared here.
    if (Fnd::isValidText(classifyIndex))
        genreid = classifyIndex;
    // Comes before both requests, because their replies reload the tables made here.
    initSubview();
    getGameList1();
    getGenre();
}

void GameTypeClassifyVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // The page may have had no navigation controller when initSubview first tried this; a repeated
    // call does nothing once the mask is in place.
    attachMask();
}

// ---- Views

double GameTypeClassifyVC::tableHeight(double top) const
{
    auto& screen = UI::Screen::main();
    if (isShowFullScreen)
        return screen.height() - top;
    // Keeps 83 or 49 points free at the bottom, by the status bar's height. On a screen 812 high
    // with a status bar of 44 and a scale of 1, top is 44 + 44 + 54 = 142 and the tables get 812 -
    // 83 - 142 = 587.
    return screen.height() - (screen.statusBarHeight() > 20 ? 83 : 49) - top;
}

void GameTypeClassifyVC::initSubview()
{
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    buildNavigationItems();
    buildTypeStrip();

    double top = btnView->frame().maxY();
    double height = tableHeight(top);
    auto styleTable = [](UI::TableView& table) {
        table.setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
        table.setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
        table.setSeparatorColor(ToolClass::colorWithHex(0xF3F3F3));
        table.setSeparatorInset({ 0, 0, 0, 0 });
    };
    typeTable = UI::TableView::make(Gfx::Rect { 0, top, classifyFit(95), height }, UI::TableViewStyle::Plain);
    styleTable(*typeTable);
    typeTable->setDataSource(weak);
    typeTable->setDelegate(weak);
    view()->addSubview(typeTable);

    gameTable = UI::TableView::make(Gfx::Rect { classifyFit(95), top, classifyFit(280), height }, UI::TableViewStyle::Plain);
    styleTable(*gameTable);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // This spinner stays until pageArrived or pageFailed ends it for page 1. startFirstPage starts
    // this same block from code through beginRefreshing.
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->page = 1;
            self->getGameList1();
        }
    }));
    // The footer is ended at once, so it can be pulled again while a page is out; getGameList's
    // flags stop a second request then.
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->getGameList();
            self->gameTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(gameTable);

    // Made without a size, since the navigation view that gives it one may not be there yet;
    // attachMask sets the frame.
    mask = UI::View::make(Gfx::Rect {});
    mask->setBackgroundColor(Gfx::Color::rgb(0x000000).withAlpha(0.4));
    mask->setHidden(true);
    mask->setUserInteractionEnabled(true);
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->maskClick();
    }));
    attachMask();
}

// Puts the mask in the navigation controller's view so that it also covers the navigation bar. It
// can be called repeatedly: it returns when the mask already sits there, and otherwise takes it
// out of its old parent and sizes it to the new one.
void GameTypeClassifyVC::attachMask()
{
    auto navigation = navigationController();
    if (!mask || !navigation || mask->superview() == navigation->view())
        return;
    mask->removeFromSuperview();
    mask->setFrame(navigation->view()->bounds());
    navigation->view()->addSubview(mask);
}

void GameTypeClassifyVC::buildNavigationItems()
{
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    double width = UI::Screen::main().width();
    // Shared by the search button and the search box, so both open the same page. It holds the
    // page weakly because the page's own navigation item keeps it.
    auto search = [weak] {
        if (auto self = weak.lock())
            self->to_search();
    };

    auto searchBtn = UI::Button::make(Gfx::Rect { 0, 0, 40, 26 });
    searchBtn->setBackgroundColor(Gfx::Color::clear());
    searchBtn->layer().setCornerRadius(13);
    searchBtn->setClipsToBounds(true);
    searchBtn->setTitle(ZMChineseConvert::languageAutoConvert("搜索"));
    searchBtn->titleLabel()->setFont(Gfx::Font::boldSystem(14));
    searchBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    searchBtn->addAction(search, UI::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(searchBtn));

    // Not a text field: a tap anywhere on it opens the search page. With a screen 375 wide the box
    // is 301, and the hint, 263 wide from 29, ends 9 before the box's right edge.
    auto searchBox = UI::View::make(Gfx::Rect { 20, 10, width - 74, 30 });
    searchBox->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    searchBox->layer().setCornerRadius(15);
    searchBox->layer().setBorderWidth(2);
    searchBox->layer().setBorderColor(Gfx::Color::clear());
    auto icon = UI::ImageView::make(Gfx::Rect { 8, 7, 16, 16 });
    icon->setImage(UI::Image::named("bt_search"));
    searchBox->addSubview(icon);
    auto hint = UI::Label::make(Gfx::Rect { 29, 0, width - 112, 30 });
    hint->setFont(Gfx::Font::system(13));
    hint->setTextColor(ToolClass::colorWithHex(0x999999));
    hint->setText(ZMChineseConvert::languageAutoConvert("搜索游戏"));
    searchBox->addSubview(hint);
    searchBox->setUserInteractionEnabled(true);
    searchBox->addGestureRecognizer(UI::TapGestureRecognizer::make([search](UI::GestureRecognizer&) { search(); }));
    navigationItem()->setTitleView(searchBox);
}

void GameTypeClassifyVC::buildTypeStrip()
{
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    auto& screen = UI::Screen::main();
    double width = screen.width();
    btnView = UI::View::make(Gfx::Rect { 0, screen.statusBarHeight() + 44, width, classifyFit(54) });
    btnView->setBackgroundColor(Gfx::Color::whiteColor());
    auto line = UI::View::make(Gfx::Rect { 0, classifyFit(53), width, classifyFit(1) });
    line->setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    btnView->addSubview(line);
    view()->addSubview(btnView);

    // Sized for four slots in a row, of which three are filled here. At width 375 and scale 1 it
    // is (375 - 62) / 4 = 78.25; a fourth slot would end at 359, leaving 16 on the right as on the
    // left. Kept in a member because updateGameTypeShow lays out its buttons with it.
    m_btnw = (width - classifyFit(62)) / 4;
    double x = classifyFit(16);
    // x is captured by reference and moves on with each button, so the order of the calls below is
    // the order on screen: 16, 104.25, 192.5 in the example above.
    auto typeButton = [&](const char* title, void (GameTypeClassifyVC::*action)()) {
        auto button = UI::Button::make(Gfx::Rect { x, classifyFit(12), m_btnw, classifyFit(30) });
        x += m_btnw + classifyFit(10);
        button->setTitle(ZMChineseConvert::languageAutoConvert(title));
        button->titleLabel()->setFont(Gfx::Font::system(classifyFit(15)));
        button->layer().setBorderWidth(0.5);
        button->layer().setCornerRadius(classifyFit(30) / 2);
        button->setClipsToBounds(true);
        button->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        btnView->addSubview(button);
        return button;
    };
    btBtn = typeButton("精彩福利", &GameTypeClassifyVC::to_bt);
    zkBtn = typeButton("暴力折扣", &GameTypeClassifyVC::to_zk);
    h5Btn = typeButton("H5游戏", &GameTypeClassifyVC::to_h5);
    // A type other than 2 or 3 is shown as the first button.
    styleTypeButtons(gameType == 2 || gameType == 3 ? gameType : 1);
}

// Passing 0 matches no button and turns all of them off, as to_good does. The null test is needed
// because updateGameTypeShow leaves a button null when its code is absent.
void GameTypeClassifyVC::styleTypeButtons(int selected)
{
    auto style = [](const std::shared_ptr<UI::Button>& button, bool on) {
        if (!button)
            return;
        button->setTitleColor(ToolClass::colorWithHex(on ? 0x288DFF : 0x808080));
        button->setBackgroundColor(ToolClass::colorWithHex(on ? 0xEFF6FF : 0xF3F3F3));
        button->layer().setBorderColor(ToolClass::colorWithHex(on ? 0x288DFF : 0xFFFFFF));
    };
    style(btBtn, selected == 1);
    style(zkBtn, selected == 2);
    style(h5Btn, selected == 3);
}

// ---- Genres

void GameTypeClassifyVC::getGenre()
{
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    GameApi::getGameGenre(
        0,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // Read from gameType when the reply arrives, not when the request was sent, so a type
            // switch in between still gets the entries of the current type. These entries come
            // before those of the reply, and they fill the table even when the reply holds no
            // array.
            self->genreAry = GenreEntries::fixedEntries(self->gameType);
            if (classifyIsArray(reply)) {
                for (const auto& entry : reply["data"].items())
                    self->genreAry.push_back(GenreModel::modelWithDict(entry));
            }
            self->addTopClassify();
            // Waits for this point because the panel is given genreAry and selectedIndex when it
            // is made.
            if (self->classifyShow == 1)
                self->addClassifyView();
        },
        [](const HTTPError&) { });
}

void GameTypeClassifyVC::addTopClassify()
{
    updateRoldId();
    typeTable->reloadData();
}

// Marks the row of the genre given from outside and scrolls to it. It changes no query field and
// sends nothing, as viewDidLoad already put the id into genreid. Without a matching row
// classifyIndex stays set, and switchType then treats it as pending.
void GameTypeClassifyVC::updateRoldId()
{
    if (!Fnd::isValidText(classifyIndex))
        return;
    for (std::size_t row = 0; row < genreAry.size(); ++row) {
        if (genreAry[row]->genre_id == classifyIndex) {
            m_gameGenreType = static_cast<std::int64_t>(row);
            // The table has to know the new rows before it is told to scroll to one of them.
            typeTable->reloadData();
            typeTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(m_gameGenreType, 0), UI::TableViewScrollPosition::Middle, false);
            // Cleared once used, so that a later genre reload does not pull the table back to this
            // row.
            classifyIndex = Fnd::Str("");
            return;
        }
    }
}

// Turns a genre into the query fields. All four are blanked first, so one filter replaces another
// instead of adding to it. For gameType 1, "-6" gives kw "GM"; for gameType 2 the same id matches
// no branch and is sent as genreid "-6". An ordinary id such as "12" goes to genreid, and a null
// genre leaves all four empty.
void GameTypeClassifyVC::setContion(const std::shared_ptr<GenreModel>& genre)
{
    Fnd::Str id = genre ? genre->genre_id : Fnd::Str("");
    selectedIndex = Fnd::Json(id).intValue();
    order = kw = genreid = has_hd = Fnd::Str("");
    const std::string value = id.utf8();
    if (value == "-5")
        order = Fnd::Str("hot");
    else if (value == "-4")
        order = Fnd::Str("new");
    else if (gameType == 1 && value == "-3")
        kw = Fnd::Str(DetailTexts::search(21));
    else if (gameType == 1 && value == "-6")
        kw = Fnd::Str("GM");
    else if (gameType != 1 && value == "-2")
        order = Fnd::Str("discount");
    else if (gameType != 1 && value == "-1")
        has_hd = Fnd::Str("1");
    else
        genreid = id;
}

// An index outside the list returns before either step, leaving the query fields as they were and
// sending nothing.
void GameTypeClassifyVC::refreshTable(const std::vector<std::shared_ptr<GenreModel>>& list, std::int64_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    setContion(list[static_cast<std::size_t>(index)]);
    getGameList1();
}

// ---- Type switch

void GameTypeClassifyVC::to_bt()
{
    switchType(1, true, true);
}

void GameTypeClassifyVC::to_zk()
{
    switchType(2, true, true);
}

void GameTypeClassifyVC::to_h5()
{
    switchType(3, true, true);
}

// Unlike the three button actions, it loads type 3 even when that is already the current type, and
// leaves no type button highlighted.
void GameTypeClassifyVC::to_good()
{
    switchType(3, false, false);
}

void GameTypeClassifyVC::switchType(int type, bool guard, bool styleButtons)
{
    // Remembered here because classifyIndex is cleared on the last line, while the guard, the row
    // and the scroll position all depend on it. A pending genre lets a tap on the current type
    // through the guard.
    bool pending = Fnd::isValidText(classifyIndex);
    if (guard && gameType == type && !pending)
        return;
    // The entries differ only between type 1 and the rest: 1 to 3 and 3 to 1 swap them, 2 to 3
    // does not. It must be worked out before gameType takes the new value.
    bool swap = type == 1 ? gameType != 1 : gameType == 1;
    if (swap)
        GenreEntries::useTypeEntries(genreAry, type);
    styleTypeButtons(styleButtons ? type : 0);
    mask->setHidden(true);
    page = 1;
    order = Fnd::Str("hot");
    genreid = kw = has_hd = Fnd::Str("");
    // Has to come before refreshTable, since setContion picks its branch by gameType and sendPage
    // sends it.
    gameType = type;
    std::int64_t row = 0;
    // A pending genre keeps the row already marked; otherwise the new type starts from its first
    // row.
    if (pending)
        row = m_gameGenreType;
    else
        m_gameGenreType = 0;
    refreshTable(genreAry, row);
    typeTable->reloadData();
    // The row count is asked for after the reload and tested first, since scrolling to a row needs
    // that row to exist. A pending genre is centred without animation; a plain switch glides to
    // the top.
    if (m_gameGenreType < typeTable->numberOfRowsInSection(0)) {
        typeTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(m_gameGenreType, 0),
            pending ? UI::TableViewScrollPosition::Middle : UI::TableViewScrollPosition::Top, !pending);
    }
    classifyIndex = Fnd::Str("");
}

// ---- Game list

void GameTypeClassifyVC::startFirstPage()
{
    // A header already refreshing ignores a second begin; the new query must still go out.
    if (gameTable->refreshHeader()->isRefreshing()) {
        page = 1;
        getGameList1();
        return;
    }
    // Leads to the header's block, which resets page and calls getGameList1, so the spinner shows
    // while the new query runs.
    gameTable->refreshHeader()->beginRefreshing();
}

void GameTypeClassifyVC::getGameList1()
{
    // Drops the replies of every earlier request.
    ++m_generation;
    // A load-more still out is now stale, and pageArrived and pageFailed return before touching
    // the flags for a stale reply. Without this line the flag would stay set and getGameList would
    // send nothing more.
    m_nextInFlight = false;
    m_firstInFlight = true;
    sendPage(1);
}

// Sends nothing while any page is out: rows of a later page must not be added to a list about to
// be replaced, nor the same page asked for twice. page moves on only when a reply arrives, so if
// page 3 is loaded and 4 fails, the next pull-up asks for 4 again.
void GameTypeClassifyVC::getGameList()
{
    if (m_firstInFlight || m_nextInFlight)
        return;
    m_nextInFlight = true;
    sendPage(page + 1);
}

void GameTypeClassifyVC::sendPage(std::int32_t requested)
{
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    // Taken by value, so the reply carries the number that was current when it was sent. The
    // requested page travels the same way, since page may change before the answer comes.
    std::uint64_t generation = m_generation;
    GameApi::getGameListForGameCenter(kw, order, genreid, gameType, requested, has_hd,
        [weak, requested, generation](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->pageArrived(reply, requested, generation);
        },
        [weak, requested, generation](const HTTPError&) {
            if (auto self = weak.lock())
                self->pageFailed(requested, generation);
        });
}

void GameTypeClassifyVC::pageArrived(const Fnd::Json& reply, std::int32_t requested, std::uint64_t generation)
{
    // Returns without touching the flags, which by now describe a newer request.
    if (generation != m_generation)
        return;
    bool rows = classifyIsArray(reply);
    if (requested == 1) {
        m_firstInFlight = false;
        // Emptied when the reply is here rather than when the request starts, so the old rows stay
        // visible during the wait. A first page without an array also leaves the list empty.
        gameAry.clear();
    } else {
        m_nextInFlight = false;
    }
    page = requested;
    if (rows) {
        for (const auto& entry : reply["data"].items())
            gameAry.push_back(GameModel::modelWithDict(entry));
    }
    // The footer goes away when the reply has no array. An empty array leaves it in place, so the
    // user can pull again.
    gameTable->refreshFooter()->setHidden(!rows);
    gameTable->reloadData();
    // A later page leaves the empty picture and the header's spinner alone; both belong to the
    // first page.
    if (requested == 1) {
        showEmptyPicture(gameAry.empty());
        gameTable->refreshHeader()->endRefreshing();
    }
}

// Frees the flag of the failed request so that it can be sent again, and leaves page and the
// loaded rows as they are. The failure picture appears only when there are no rows to keep.
void GameTypeClassifyVC::pageFailed(std::int32_t requested, std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    (requested == 1 ? m_firstInFlight : m_nextInFlight) = false;
    gameTable->reloadData();
    if (requested == 1)
        gameTable->refreshHeader()->endRefreshing();
    if (gameAry.empty())
        showFailurePicture();
}

// The tag is the only handle on the picture: callers find it again through viewWithTag, so no
// member has to be kept in step with it. The height, 280 * 260 / 720, is about 101.1.
std::shared_ptr<UI::ImageView> GameTypeClassifyVC::makePicture(std::int64_t tag)
{
    auto picture = UI::ImageView::make(Gfx::Rect { classifyFit(95), 250, classifyFit(280), 280.0 * 260 / 720 });
    picture->setImage(UI::Image::named("qj_none1.png"));
    picture->setTag(tag);
    view()->addSubview(picture);
    return picture;
}

// Compares the wish with what is on screen, so repeated calls with the same value neither stack
// pictures nor remove one twice.
void GameTypeClassifyVC::showEmptyPicture(bool show)
{
    auto shown = view()->viewWithTag(emptyTag);
    if (show && !shown)
        makePicture(emptyTag);
    else if (!show && shown)
        shown->removeFromSuperview();
}

void GameTypeClassifyVC::showFailurePicture()
{
    // Hidden together with showing the picture; imgClick undoes both before it asks again. This
    // line runs even when the picture is already there.
    gameTable->setHidden(true);
    if (view()->viewWithTag(failureTag))
        return;
    auto picture = makePicture(failureTag);
    picture->setUserInteractionEnabled(true);
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    picture->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->imgClick();
    }));
}

void GameTypeClassifyVC::imgClick()
{
    if (auto picture = view()->viewWithTag(failureTag))
        picture->removeFromSuperview();
    // Shown again before the refresh starts, since the header that carries the spinner is part of
    // this table.
    gameTable->setHidden(false);
    startFirstPage();
}

// ---- Tables

std::int64_t GameTypeClassifyVC::numberOfRowsInSection(UI::TableView& table, std::int64_t)
{
    // One object serves both tables, so the callbacks tell them apart by address. A table that is
    // not typeTable is treated as the game table.
    return static_cast<std::int64_t>(&table == typeTable.get() ? genreAry.size() : gameAry.size());
}

std::optional<double> GameTypeClassifyVC::heightForRowAtIndexPath(UI::TableView& table, const UI::IndexPath&)
{
    return classifyFit(&table == typeTable.get() ? 44 : 99);
}

std::shared_ptr<UI::TableViewCell> GameTypeClassifyVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto row = static_cast<std::size_t>(indexPath.row);
    // Takes a queued cell, or makes one when the queue has none of this class. The class appears
    // only as a template argument, so the calls below must name it through operator(). An
    // identifier must stay with one class.
    auto reuse = [&table]<typename Cell>(const char* identifier) {
        auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
        if (!cell) {
            cell = Cell::initWithReuseIdentifier(identifier);
            cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        }
        return cell;
    };
    if (&table == typeTable.get()) {
        auto cell = reuse.template operator()<GameClassifyTypeCell>("GameClassifyTypeCell");
        cell->setData(row < genreAry.size() ? genreAry[row] : nullptr, indexPath.row == m_gameGenreType);
        return cell;
    }
    // A row past the end gives a null game, whose type counts as 0. It ends, like type 3, in the
    // H5 cell at the bottom.
    auto game = row < gameAry.size() ? gameAry[row] : nullptr;
    int type = game ? game->game_type : 0;
    if (type == 1) {
        auto cell = reuse.template operator()<GameClassifyBTCell>("GameClassifyBTCell");
        cell->setGameModel(game);
        return cell;
    }
    if (type == 2) {
        auto cell = reuse.template operator()<GameClassifyZKCell>("GameClassifyZKCell");
        cell->setGameModel(game);
        return cell;
    }
    auto cell = reuse.template operator()<GameClassifyH5Cell>("GameClassifyH5Cell");
    cell->setGameModel(game);
    return cell;
}

void GameTypeClassifyVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto row = static_cast<std::size_t>(indexPath.row);
    if (&table == typeTable.get()) {
        // A pick by the user ends the pending genre, so the next type switch starts from row 0. It
        // stands before the return, so a tap on the row already marked has this effect too.
        classifyIndex = Fnd::Str("");
        // A second tap on the marked genre sends no request. A negative row becomes a huge number
        // in the cast above and fails the size test.
        if (indexPath.row == m_gameGenreType || row >= genreAry.size())
            return;
        m_gameGenreType = indexPath.row;
        // The query fields must be set before startFirstPage, which may send the request straight
        // away.
        setContion(genreAry[row]);
        startFirstPage();
        typeTable->reloadData();
        return;
    }
    if (row >= gameAry.size())
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(gameAry[row] ? gameAry[row]->gameid : Fnd::Str());
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// ---- Search, panel and the operations no control reaches

void GameTypeClassifyVC::to_search()
{
    auto search = SearchVC::make();
    search->setSearchType(Fnd::Str("game"));
    if (auto navigation = navigationController())
        navigation->pushViewController(search, true);
}

void GameTypeClassifyVC::addClassifyView()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The mask goes in before the panel, so the panel lies above it and taps beside the panel
    // reach the mask.
    attachMask();
    auto& screen = UI::Screen::main();
    double width = screen.width();
    mask->setHidden(false);
    // A panel left from an earlier call is taken out first, so there is one at most.
    if (classifyView)
        classifyView->removeFromSuperview();
    // Starts just past the right edge and slides in. At width 375 it is 312.5 wide and moves from
    // x 375 to 62.5, where its right edge meets the screen's.
    classifyView = GameClassifyView::make(Gfx::Rect { width, 0, width * 5 / 6, screen.height() });
    classifyView->setSelectedIndex(selectedIndex);
    classifyView->setGameType(gameType);
    classifyView->setGenreAry(genreAry);
    // The page is the panel's opener but takes no report from it: picks change only the panel.
    navigation->view()->addSubview(classifyView);
    auto panel = classifyView;
    UI::View::animate(0.25, [panel, width] {
        Gfx::Rect frame = panel->frame();
        panel->setFrame({ width / 6, frame.y(), frame.width(), frame.height() });
    });
}

void GameTypeClassifyVC::maskClick()
{
    // Held in a local and copied into both closures, so the panel lives until its slide ends even
    // if classifyView changes meanwhile.
    auto panel = classifyView;
    if (!panel) {
        mask->setHidden(true);
        return;
    }
    double width = UI::Screen::main().width();
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    UI::View::animate(
        0.25,
        [panel, width] {
            Gfx::Rect frame = panel->frame();
            panel->setFrame({ width, frame.y(), frame.width(), frame.height() });
        },
        [weak, panel](bool) {
            panel->removeFromSuperview();
            auto self = weak.lock();
            if (!self)
                return;
            // The mask stays until the slide has ended and the panel is out of the view.
            self->mask->setHidden(true);
            // addClassifyView may have put a new panel here during the slide; that one must not be
            // forgotten.
            if (self->classifyView == panel)
                self->classifyView = nullptr;
        });
}

void GameTypeClassifyVC::to_up()
{
    // With no games there is no row 0 to scroll to.
    if (!gameAry.empty())
        gameTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(0, 0), UI::TableViewScrollPosition::Top, true);
}

// Rebuilds the type buttons from the home codes, in the order of the codes. A code other than 1, 2
// or 3 is skipped and takes no space. Codes that are not an array leave no buttons at all.
void GameTypeClassifyVC::updateGameTypeShow()
{
    for (auto& button : { btBtn, zkBtn, h5Btn }) {
        if (button)
            button->removeFromSuperview();
    }
    // The loop below takes a filled slot as already built, so the old buttons must be dropped
    // first.
    btBtn = zkBtn = h5Btn = nullptr;
    std::weak_ptr<GameTypeClassifyVC> weak = sharedAs<GameTypeClassifyVC>();
    double x = classifyFit(16);
    const Fnd::Json& codes = AppDelegate::shared().frameAry;
    for (const auto& code : codes.isArray() ? codes.items() : std::vector<Fnd::Json> {}) {
        std::string value = ToolClass::dataChangeString(code);
        int type = value == "1" ? 1 : value == "2" ? 2 : value == "3" ? 3 : 0;
        auto& slot = type == 1 ? btBtn : type == 2 ? zkBtn : h5Btn;
        // Skips a repeated code: "3", "1", "3" gives type 3, then type 1, and the second "3" finds
        // its slot filled. For an unknown code slot refers to h5Btn, but the type test stops
        // before it is used.
        if (type == 0 || slot)
            continue;
        std::string title = type == 1 ? HomeCardParts::homeText(0) : type == 2 ? HomeCardParts::homeText(1) : std::string("H5");
        slot = UI::Button::make(Gfx::Rect { x, classifyFit(12), m_btnw, classifyFit(30) });
        x += m_btnw + classifyFit(10);
        slot->setTitle(title);
        bool current = type == gameType;
        slot->titleLabel()->setFont(current ? Gfx::Font::boldSystem(type == 2 ? 19 : 21) : Gfx::Font::system(classifyFit(15)));
        slot->setTitleColor(ToolClass::colorWithHex(current ? 0x222222 : 0x666666));
        // The same three actions as in buildTypeStrip, so a tap still goes through switchType and
        // its guard.
        void (GameTypeClassifyVC::*action)() = type == 1 ? &GameTypeClassifyVC::to_bt : type == 2 ? &GameTypeClassifyVC::to_zk : &GameTypeClassifyVC::to_h5;
        slot->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        btnView->addSubview(slot);
    }
    // The list starts again from the hot genre.
    m_gameGenreType = 0;
    typeTable->reloadData();
    // Before the genres have arrived there is no first entry, so one with the id "-5" is made,
    // which setContion turns into order "hot". This comes before the request because sendPage
    // reads the fields it sets.
    setContion(genreAry.empty() ? GenreModel::make(Fnd::Str("-5"), Fnd::Str(DetailTexts::search(19))) : genreAry.front());
    page = 1;
    getGameList1();
}

OPEN_SCREEN_WITH(gameTypeClassify, GameTypeClassifyVC, [](std::int32_t gameType) -> std::shared_ptr<BaseVC> {
    auto screen = GameTypeClassifyVC::make();
    // Set on the new page before it is returned, so that viewDidLoad finds it: a value other than
    // 0 is kept, and 0 falls back to the type from the home codes.
    screen->gameType = gameType;
    screen->input = 1;
    return screen;
})
