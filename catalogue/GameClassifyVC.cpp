/*
 * Runs a page of games loaded under one request condition, together with the controls that change
 * it. The condition is held in order, kw, genreid, has_hd and gameType; the genre bar, the type
 * buttons and the filter panel pass their pick through setContion and then start the table's
 * refresh header, which loads page 1. List replies are matched against m_generation before they
 * may change gameAry. The fields must be set before a load starts, because the request reads them
 * as it is sent.
 */
#include "catalogue/GameClassifyVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/ClassifyBar.h"
#include "catalogue/ClassifyButton.h"
#include "catalogue/ClassifyTypeSlots.h"
#include "catalogue/GameClassifyView.h"
#include "screenparts/lists/GenreEntries.h"
#include "kernel/models/GenreModel.h"
#include "catalogue/SearchVC.h"
#include "screenparts/lists/BTGameCell.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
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

namespace {

// Lets showPlaceholder and imgClick find the image view again through its tag, so no member has to
// follow it.
constexpr std::int64_t classifyPlaceholderTag = 2000;

// Gives one model per entry, in the order of the reply. The caller checks that the data is an
// array.
std::vector<std::shared_ptr<GameModel>> classifyGamesOf(const Fnd::Json& data)
{
    std::vector<std::shared_ptr<GameModel>> games;
    for (const auto& entry : data.items())
        games.push_back(GameModel::modelWithDict(entry));
    return games;
}

}

void GameClassifyVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // -5 is the id that setContion turns into the order "hot", so the selection and the first
    // condition agree before any entry is picked.
    selectedIndex = -5;
    order = Fnd::Str("hot");
    genreid = Fnd::Str("");
    kw = Fnd::Str("");
    has_hd = Fnd::Str("");
    page = 1;
    gameAry.clear();
    genreAry = std::make_shared<List>();
    // A type of 0 means none was set. The fallback has to come before buildTypeBar, which colours
    // the buttons and places the indicator by gameType, and before both requests.
    if (gameType == 0)
        gameType = 1;
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    buildNavigationItems();
    buildTypeBar();
    buildTable();
    attachMask();
    // Neither request waits for the other. If classifyIndex is set, the genre reply starts a
    // second first-page load, and the raised generation then drops this one's reply should it
    // still be out.
    getGameList1();
    getGenre();
}

void GameClassifyVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // Repeated here because viewDidLoad may run before a navigation controller is there, in which
    // case attachMask returned without making the mask.
    attachMask();
}

void GameClassifyVC::buildNavigationItems()
{
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    auto title = UI::Label::make(Gfx::Rect { 0, 0, 220, 30 });
    title->setFont(Gfx::Font::system(16));
    title->setTextColor(ToolClass::colorWithHex(0x333333));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    title->setText(Fnd::Str(DetailTexts::search(24)));
    navigationItem()->setTitleView(title);

    auto entry = UI::View::make(Gfx::Rect { 0, 0, 100, 30 });
    entry->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    entry->layer().setCornerRadius(15);
    entry->setClipsToBounds(true);
    auto background = UI::ImageView::make(entry->bounds());
    background->setImage(UI::Image::named("qoa_home_searchBg"));
    entry->addSubview(background);
    auto icon = UI::ImageView::make(Gfx::Rect { 10, 7, 16, 16 });
    icon->setImage(UI::Image::named("bt_search"));
    entry->addSubview(icon);
    const Fnd::Str text(DetailTexts::search(25));
    // Despite its name the helper gives a whole size; only the width is taken, to fit the label to
    // its text.
    const double textWidth
        = ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(13), UI::Screen::main().width() - 100, 0.5, 0).width;
    auto label = UI::Label::make(Gfx::Rect { 38, 5, textWidth, 20 });
    label->setFont(Gfx::Font::system(13));
    label->setTextColor(ToolClass::colorWithHex(0x9C9C9C));
    label->setText(text);
    entry->addSubview(label);
    // The page owns this view through its navigation item, so the callback holds the page weakly;
    // a strong pointer would keep both alive for good.
    entry->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_search();
    }));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(entry));
}

// Lays out a strip 90 high: the type buttons stand above the divider at 44.5, and addTopClassify
// later puts the genre row into the lower half, from 45 to 90.
void GameClassifyVC::buildTypeBar()
{
    const double width = UI::Screen::main().width();
    const double statusBar = UI::Screen::main().statusBarHeight();
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();

    btnView = UI::View::make(Gfx::Rect { 0, statusBar + 44, width, 90 });
    btnView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(btnView);
    auto divider = UI::View::make(Gfx::Rect { 0, 44.5, width, 0.5 });
    divider->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    btnView->addSubview(divider);

    const auto slots = ClassifyTypeSlots::slots();
    // The three arrays run in parallel: index i is game type i + 1, so their order must match the
    // numbers used in typeButton and switchType.
    const char* titles[] = { "精彩福利", "暴力折扣", "H5游戏" };
    void (GameClassifyVC::*actions[])() = { &GameClassifyVC::to_bt, &GameClassifyVC::to_zk, &GameClassifyVC::to_h5 };
    std::shared_ptr<UI::Button>* buttons[] = { &btBtn, &zkBtn, &h5Btn };
    for (std::size_t i = 0; i < 3; ++i) {
        // A slot below 1 means the type gets no button. Its member then stays null, which is why
        // users of typeButton test the result.
        if (slots[i] < 1)
            continue;
        // Slots count from 1 and are 80 apart: slot 1 starts at 1 * 80 - 65 = 15, slot 2 at 95 and
        // slot 3 at 175, leaving 10 between buttons 70 wide.
        auto button = UI::Button::make(Gfx::Rect { slots[i] * 80.0 - 65, 10, 70, 25 });
        button->setTitle(Fnd::Str(DetailTexts::converted(Fnd::Str(titles[i]))));
        button->titleLabel()->setFont(Gfx::Font::boldSystem(16));
        button->setTitleColor(ToolClass::colorWithHex(gameType == static_cast<std::int32_t>(i) + 1 ? 0x288DFF : 0x333333));
        auto action = actions[i];
        button->addTarget(weak, [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        }, UI::ControlEventTouchUpInside);
        btnView->addSubview(button);
        *buttons[i] = button;
    }

    // If the current type has no button, the indicator starts at the left edge.
    auto current = typeButton(gameType);
    OrangeLine = UI::Label::make(Gfx::Rect { current ? current->frame().x() : 0, 42, 70, 3 });
    OrangeLine->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    OrangeLine->layer().setCornerRadius(1.5);
    OrangeLine->setClipsToBounds(true);
    btnView->addSubview(OrangeLine);

    classifyBtn = UI::Button::make(Gfx::Rect { width - 75, 10, 60, 25 });
    classifyBtn->setTitle(Fnd::Str(DetailTexts::search(26)));
    classifyBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    classifyBtn->titleLabel()->setFont(Gfx::Font::system(13));
    classifyBtn->setTitleEdgeInsets(Gfx::EdgeInsets { 0, 25, 0, 0 });
    classifyBtn->layer().setCornerRadius(5);
    classifyBtn->setClipsToBounds(true);
    classifyBtn->layer().setBorderWidth(1);
    classifyBtn->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    auto filterIcon = UI::ImageView::make(Gfx::Rect { 7, 5, 15, 15 });
    filterIcon->setImage(UI::Image::named("qoa_mob_rect"));
    classifyBtn->addSubview(filterIcon);
    classifyBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->addClassifyView();
    }, UI::ControlEventTouchUpInside);
    btnView->addSubview(classifyBtn);
}

void GameClassifyVC::buildTable()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double statusBar = screen.statusBarHeight();
    const double tabBar = HomeCardParts::tabBarHeight();
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();

    // 134 is the 44 of the navigation bar plus the 90 of btnView. With input 1 the table also
    // takes the room of the tab bar: on a screen 800 high with a status bar of 20 and a tab bar of
    // 49, the height is 646 instead of 597.
    double height = screen.height() - statusBar - 134 - (input == 1 ? 0 : tabBar);
    gameTable = UI::TableView::make(Gfx::Rect { 0, statusBar + 134, width, height }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    gameTable->setRowHeight(rowHeight);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // Pulling down and a beginRefreshing call from code share this callback, so changing the
    // condition and then starting the header is enough to reload.
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->page = 1;
            self->getGameList1();
        }
    }));
    // The footer is stopped at once, without waiting for the reply. What holds back a second load
    // while one is running is m_requestInFlight in getGameList.
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->getGameList();
            self->gameTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(gameTable);

    const double viewHeight = view()->frame().height();
    upBtn = UI::Button::make(Gfx::Rect { width - 50, viewHeight - 50 - tabBar, 40, 40 });
    upBtn->setImage(UI::Image::named("bt_to_up"));
    // Starts both hidden and transparent, so that scrollViewDidScroll can unhide it and fade it
    // in.
    upBtn->setHidden(true);
    upBtn->setAlpha(0);
    upBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_up();
    }, UI::ControlEventTouchUpInside);
    view()->addSubview(upBtn);
}

// Puts the dimming view into the navigation controller's view, so that it covers the navigation
// bar as well as this page. It is made once and may be asked for repeatedly; without a navigation
// controller nothing is made and mask can stay null.
void GameClassifyVC::attachMask()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto host = navigation->view();
    if (!mask) {
        std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
        mask = UI::View::make(host->bounds());
        mask->setBackgroundColor(Gfx::Color::black());
        mask->setAlpha(0.4);
        mask->setHidden(true);
        mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->maskClick();
        }));
    }
    // Adds the mask only when it is not yet in this host, which makes repeated calls harmless to
    // the order of the views.
    if (mask->superview() != host)
        host->addSubview(mask);
}

std::shared_ptr<UI::Button> GameClassifyVC::typeButton(std::int32_t type) const
{
    switch (type) {
    case 1:
        return btBtn;
    case 2:
        return zkBtn;
    case 3:
        return h5Btn;
    default:
        return nullptr;
    }
}

// Does not look at m_requestInFlight, so a refresh goes out even while a load-more is running.
// Raising the number is what retires the older request: one sent under 4 still carries 4 when it
// answers, finds 5 in m_generation and returns.
void GameClassifyVC::getGameList1()
{
    const std::uint64_t generation = ++m_generation;
    m_requestInFlight = true;
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    GameApi::getGameListForGameCenter(kw, order, genreid, gameType, 1, has_hd,
        [weak, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            // A retired reply returns before handleListReply, and so leaves m_requestInFlight
            // alone; by then the flag belongs to the newer request.
            if (self && generation == self->m_generation)
                self->handleListReply(reply, true, 1);
        },
        [weak, generation](const HTTPError&) {
            auto self = weak.lock();
            if (self && generation == self->m_generation)
                self->handleListFailure(true);
        });
}

void GameClassifyVC::getGameList()
{
    if (m_requestInFlight)
        return;
    m_requestInFlight = true;
    // Read but not raised: a further page belongs to the list now shown and becomes void together
    // with it.
    const std::uint64_t generation = m_generation;
    // The number travels with the request instead of being stored in page. With page at 2 this
    // asks for 3; after a failure page is still 2, and the next call asks for 3 again.
    const std::int32_t requested = page + 1;
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    GameApi::getGameListForGameCenter(kw, order, genreid, gameType, requested, has_hd,
        [weak, generation, requested](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (self && generation == self->m_generation)
                self->handleListReply(reply, false, requested);
        },
        [weak, generation](const HTTPError&) {
            auto self = weak.lock();
            if (self && generation == self->m_generation)
                self->handleListFailure(false);
        });
}

void GameClassifyVC::handleListReply(const Fnd::Json& reply, bool firstPage, std::int32_t requestedPage)
{
    m_requestInFlight = false;
    page = requestedPage;
    // The old rows are dropped only now, not when the request is sent, so the table keeps its
    // content while a refresh is under way.
    if (firstPage)
        gameAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        auto games = classifyGamesOf(data);
        gameAry.insert(gameAry.end(), games.begin(), games.end());
    }
    // The footer goes away when data is not an array, taken as the end of the list. An empty array
    // adds no rows but keeps the footer.
    gameTable->refreshFooter()->setHidden(!data.isArray());
    gameTable->reloadData();
    if (firstPage)
        gameTable->refreshHeader()->endRefreshing();
}

// Rows loaded earlier stay on screen after a failure. Only with no rows at all is the table hidden
// and replaced by the tappable placeholder.
void GameClassifyVC::handleListFailure(bool firstPage)
{
    m_requestInFlight = false;
    gameTable->reloadData();
    if (firstPage)
        gameTable->refreshHeader()->endRefreshing();
    if (gameAry.empty()) {
        gameTable->setHidden(true);
        // The ratio is height to width. Both come out nearly alike: on a screen 375 wide they give
        // about 135.4 and 135.5.
        showPlaceholder(firstPage ? 260.0 / 720 : 271.0 / 750);
    }
}

void GameClassifyVC::showPlaceholder(double heightRatio)
{
    // Removing the previous one first keeps repeated failures from stacking placeholders, of which
    // imgClick would remove just one.
    if (auto old = view()->viewWithTag(classifyPlaceholderTag))
        old->removeFromSuperview();
    const double width = UI::Screen::main().width();
    auto placeholder = UI::ImageView::make(Gfx::Rect { 0, 150, width, width * heightRatio });
    placeholder->setImage(UI::Image::named("qj_none1.png"));
    placeholder->setTag(classifyPlaceholderTag);
    // Turned on so that the image view can receive the tap that starts the retry.
    placeholder->setUserInteractionEnabled(true);
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    placeholder->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->imgClick();
    }));
    view()->addSubview(placeholder);
}

void GameClassifyVC::imgClick()
{
    if (auto placeholder = view()->viewWithTag(classifyPlaceholderTag))
        placeholder->removeFromSuperview();
    // The table has been hidden by handleListFailure and must be shown again, since the retry runs
    // through its refresh header.
    gameTable->setHidden(false);
    gameTable->refreshHeader()->beginRefreshing();
}

// Joins the fixed entries of the current type with the server's genres, then builds the bar from
// the result. gameType is read when the reply arrives, so a type chosen in the meantime is
// respected.
void GameClassifyVC::getGenre()
{
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    GameApi::getGameGenre(
        0,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The fixed entries must come first: the filter panel takes positions 0 to 3 for them
            // and reads server genres from position 4.
            auto list = std::make_shared<List>(GenreEntries::fixedEntries(self->gameType));
            std::size_t remembered = 0;
            const Fnd::Json& data = reply["data"];
            if (data.isArray()) {
                for (const auto& entry : data.items()) {
                    auto genre = GenreModel::modelWithDict(entry);
                    // The size before the push is the position the genre will get: after four
                    // fixed entries, the third server genre is remembered as 6. If no id matches,
                    // 0 remains and the first entry is selected.
                    if (!self->classifyIndex.isNil() && genre->genre_id == self->classifyIndex)
                        remembered = list->size();
                    list->push_back(genre);
                }
            }
            // The new list has to be in place first, because addTopClassify and addClassifyView
            // read genreAry and not the local list.
            self->genreAry = list;
            self->addTopClassify();
            if (self->classifyShow == 1)
                self->addClassifyView();
            // Without a remembered id no reload is started here; viewDidLoad has already asked for
            // the "hot" list.
            if (!self->classifyIndex.isNil())
                self->refreshTable(*self->genreAry, static_cast<std::int32_t>(remembered));
        },
        [](const HTTPError&) { });
}

// Builds the genre row anew from genreAry. The former row is taken out first, so the method can be
// called for every change of the list.
void GameClassifyVC::addTopClassify()
{
    const double width = UI::Screen::main().width();
    if (subBtnView)
        subBtnView->removeFromSuperview();
    subBtnView = UI::View::make(Gfx::Rect { 0, 45, width, 45 });
    btnView->addSubview(subBtnView);
    listBar = ClassifyBar::make(Gfx::Rect { 0, 0, width, 40 });
    listBar->setVisibleItemList(genreAry);
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    listBar->setListBarItemClickBlock([weak](const std::shared_ptr<GenreModel>& entry, std::int32_t) {
        if (auto self = weak.lock()) {
            // The condition comes before the refresh, whose request reads these fields.
            self->setContion(entry);
            self->gameTable->refreshHeader()->beginRefreshing();
        }
    });
    subBtnView->addSubview(listBar);
    auto strip = UI::View::make(Gfx::Rect { 0, 40, width, 5 });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    subBtnView->addSubview(strip);
}

// Translates an entry into request fields. It depends on gameType, so a change of type must be
// stored before the call. A null entry leaves the former condition standing.
void GameClassifyVC::setContion(const std::shared_ptr<GenreModel>& entry)
{
    if (!entry)
        return;
    // Kept as a number so that the filter panel can highlight the same entry when it is opened.
    selectedIndex = GenreEntries::idValue(*entry);
    // All four fields are emptied first, so that at most one of them is filled afterwards;
    // otherwise a keyword from the last pick would still narrow the next one.
    order = Fnd::Str("");
    kw = Fnd::Str("");
    genreid = Fnd::Str("");
    has_hd = Fnd::Str("");
    const std::string id = entry->genre_id.utf8();
    // Some ids count only for certain types. With type 1, "-6" searches for "GM"; with type 2 the
    // same id matches no branch and would be sent as genreid.
    const bool bt = gameType == 1;
    if (id == "-5")
        order = Fnd::Str("hot");
    else if (id == "-4")
        order = Fnd::Str("new");
    else if (bt && id == "-3")
        kw = Fnd::Str(DetailTexts::search(21));
    else if (bt && id == "-6")
        kw = Fnd::Str("GM");
    else if (!bt && id == "-2")
        order = Fnd::Str("discount");
    else if (!bt && id == "-1")
        has_hd = Fnd::Str("1");
    else
        genreid = entry->genre_id.isNil() ? Fnd::Str("") : entry->genre_id;
}

// Callers pass the contents of genreAry: the entry is taken from the argument, while the bar is
// rebuilt from genreAry, and the index has to fit both.
void GameClassifyVC::refreshTable(const List& list, std::int32_t index)
{
    if (list.empty() || index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    const auto entry = list[static_cast<std::size_t>(index)];
    // This replaces listBar, so the selection on the next line must follow it or it would be made
    // on the bar being discarded.
    addTopClassify();
    listBar->operationFromBlock(0, entry, index);
    setContion(entry);
    gameTable->refreshHeader()->beginRefreshing();
}

// Changes only the look and leaves gameType to the caller. The height is 3 after a tap on a type
// button and 2 after a pick on the panel.
void GameClassifyVC::chooseType(std::int32_t type, double indicatorHeight)
{
    for (std::int32_t t = 1; t <= 3; ++t) {
        if (auto button = typeButton(t))
            button->setTitleColor(ToolClass::colorWithHex(t == type ? 0x288DFF : 0x333333));
    }
    auto chosen = typeButton(type);
    const double x = chosen ? chosen->frame().x() : 0;
    // The animation captures the label itself and so does not need the page to stay alive.
    auto line = OrangeLine;
    UI::View::animate(0.25, [line, x, indicatorHeight] { line->setFrame(Gfx::Rect { x, 43, 70, indicatorHeight }); });
}

void GameClassifyVC::switchType(std::int32_t type)
{
    // Types 2 and 3 share their fixed entries, so the list is changed only on a move to or from
    // type 1. The test needs the old gameType and must stay above its assignment.
    if ((gameType == 1) != (type == 1))
        GenreEntries::useTypeEntries(*genreAry, type);
    chooseType(type, 3);
    if (mask)
        mask->setHidden(true);
    // When the genre list is still empty, refreshTable returns early and these values remain as
    // the condition. Otherwise setContion replaces them with that of the first entry.
    page = 1;
    order = Fnd::Str("hot");
    genreid = Fnd::Str("");
    kw = Fnd::Str("");
    has_hd = Fnd::Str("");
    gameType = type;
    refreshTable(*genreAry, 0);
}

void GameClassifyVC::to_bt() { switchType(1); }
void GameClassifyVC::to_zk() { switchType(2); }
void GameClassifyVC::to_h5() { switchType(3); }

// Opens a fresh filter panel over the mask, replacing one that is still there. attachMask comes
// after the navigation check, so mask is not null when it is shown below.
void GameClassifyVC::addClassifyView()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    attachMask();
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    if (classifyView)
        classifyView->removeFromSuperview();
    // Starts just beyond the right edge and slides in: on a screen 360 wide, the panel is 300 wide
    // and moves from x 360 to 60.
    classifyView = GameClassifyView::make(Gfx::Rect { width, 0, width * 5 / 6, height });
    classifyView->setSelectedIndex(selectedIndex);
    classifyView->setGameType(gameType);
    // This call builds the panel's buttons, so the selected id and the game type have to be set
    // before it.
    classifyView->setGenreAry(*genreAry);
    classifyView->setDelegate(std::static_pointer_cast<GameClassifyViewDelegate>(sharedAs<GameClassifyVC>()));
    // Added after the mask, so that the panel lies above it and receives its own taps.
    navigation->view()->addSubview(classifyView);
    mask->setHidden(false);
    auto panel = classifyView;
    UI::View::animate(0.25, [panel, width, height] { panel->setFrame(Gfx::Rect { width / 6, 0, width * 5 / 6, height }); });
}

// Slides the panel out and removes it only when the animation has ended. The callbacks hold the
// panel themselves, so it lives until then even if the member changes.
void GameClassifyVC::maskClick()
{
    auto panel = classifyView;
    if (!panel)
        return;
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    std::weak_ptr<GameClassifyVC> weak = sharedAs<GameClassifyVC>();
    UI::View::animate(
        0.25, [panel, width, height] { panel->setFrame(Gfx::Rect { width, 0, width * 15 / 16, height }); },
        [weak, panel](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->mask)
                self->mask->setHidden(true);
            panel->removeFromSuperview();
            // Another panel may have been opened during the animation; the member is cleared only
            // if it still names the one that was closed.
            if (self->classifyView == panel)
                self->classifyView = nullptr;
        });
}

// Takes over the type and list of the panel, then selects the entry as a tap on the bar would. The
// position is checked first, so a bad one leaves the panel open and the page unchanged.
void GameClassifyVC::gameClassifyView_chooseType(const List& backAry, std::int32_t type, std::int32_t clickIndex)
{
    if (clickIndex < 0 || static_cast<std::size_t>(clickIndex) >= backAry.size())
        return;
    maskClick();
    // Must be stored before refreshTable, as setContion reads the ids according to gameType.
    gameType = type;
    chooseType(type, 2);
    // A copy of its own, because the argument belongs to the panel that is being closed. Its fixed
    // entries may differ from the old list if another zone was chosen.
    genreAry = std::make_shared<List>(backAry);
    refreshTable(*genreAry, clickIndex);
}

void GameClassifyVC::to_search()
{
    auto search = SearchVC::make();
    search->setSearchType(Fnd::Str("game"));
    if (auto navigation = navigationController())
        navigation->pushViewController(search, true);
}

void GameClassifyVC::to_up()
{
    // Row 0 exists only when there are games.
    if (!gameAry.empty())
        gameTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(0, 0), UI::TableViewScrollPosition::Top, true);
}

void GameClassifyVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    if (&scrollView != gameTable.get())
        return;
    auto button = upBtn;
    if (scrollView.contentOffset().y > 150) {
        // Unhidden before the fade, since a hidden view stays invisible whatever its alpha.
        button->setHidden(false);
        UI::View::animate(0.15, [button] { button->setAlpha(1); });
    } else {
        button->setHidden(true);
        UI::View::animate(0.15, [button] { button->setAlpha(0); });
    }
}

std::int64_t GameClassifyVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

// Chooses the cell by the type of the game itself, not by the page's gameType. Each cell class has
// its own reuse identifier, so a dequeued cell has the class asked for; a new one is made when the
// cast gives null.
std::shared_ptr<UI::TableViewCell> GameClassifyVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // A row outside the list gives a null game and type 0, which ends in the H5 cell along with
    // every type other than 1 and 2.
    auto game = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size() ? gameAry[static_cast<std::size_t>(indexPath.row)]
                                                                                                   : nullptr;
    const std::int32_t type = game ? game->game_type : 0;
    if (type == 1) {
        auto cell = std::dynamic_pointer_cast<BTGameCell>(table.dequeueReusableCellWithIdentifier("gameCell"));
        if (!cell)
            cell = BTGameCell::initWithReuseIdentifier("gameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        cell->setGameModel(game);
        return cell;
    }
    if (type == 2) {
        auto cell = std::dynamic_pointer_cast<ZKGameCell>(table.dequeueReusableCellWithIdentifier("CPSGameCell"));
        if (!cell)
            cell = ZKGameCell::initWithReuseIdentifier("CPSGameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        cell->setGameModel(game);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<H5GameCell>(table.dequeueReusableCellWithIdentifier("H5GameCell"));
    if (!cell)
        cell = H5GameCell::initWithReuseIdentifier("H5GameCell");
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    cell->setGameModel(game);
    return cell;
}

void GameClassifyVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    GameDetailOpener::openRow(*this, gameAry, indexPath.row);
}
