/*
 * Shows a paged list of server openings for one game type and one day. Choosing a type or a day
 * empties the list and starts again at page 1, while the table's footer asks for the next page.
 * Both ways go through sendPage, whose replies fill gameAry, and the table reads its rows from
 * there. A generation number, raised with each restart, lets replies to earlier requests be
 * dropped. The views must exist before the first request, because the reply handlers write to the
 * table.
 */
#include "catalogue/GameNewServerVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/GameNewServerVCDelegate.h"
#include "catalogue/OpenFormCell.h"
#include "catalogue/ServerListParts.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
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
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

double newServerFit(double value) { return UI::Screen::fitted(value); }

}

std::string GameNewServerVC::dayWord(const std::string& state)
{
    return state == "2" ? "tomorrow" : state == "3" ? "lishi" : "today";
}

std::string GameNewServerVC::dayText(const std::string& state)
{
    std::size_t index = state == "2" ? 11 : state == "3" ? 12 : 10;
    return textAt(LanguageManage::shared().discoverTextData, index);
}

void GameNewServerVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    initSubview();
}

void GameNewServerVC::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

void GameNewServerVC::initSubview()
{
    page = 1;
    dt = Fnd::Str("today");
    // The type of the first channel after the recommend page among the home page codes.
    const AppDelegate& app = AppDelegate::shared();
    // Entry 1 needs a second code to exist; with a single code, or with typeIndexTJ other than 0,
    // the first entry gives the type.
    std::size_t entry = app.typeIndexTJ == 0 && app.frameAry.size() >= 2 ? 1 : 0;
    gameType = app.frameAry[entry].intValue();
    gameAry.clear();
    // Slot 0 is the day on show; slots 1 and 2 are the days offered by the two panel buttons.
    btnStateArray = { "1", "2", "3" };
    // Runs after gameType is set, because the type buttons are coloured by it.
    initUI();
    getServer1();
}

void GameNewServerVC::initUI()
{
    auto fit = newServerFit;
    const auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    const double statusBar = screen.statusBarHeight();
    // The closures below are held by views this controller owns, so they refer to it weakly; a
    // strong pointer would form a cycle and keep it alive.
    std::weak_ptr<GameNewServerVC> weak = sharedAs<GameNewServerVC>();

    auto header = UI::View::make(Gfx::Rect { 0, statusBar + 44, width, fit(54) });
    header->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(header);

    const AppDelegate& app = AppDelegate::shared();
    const double buttonWidth = (0.75 * width - fit(50)) / 3;
    auto typeButton = [&](int position, std::size_t titleIndex, void (GameNewServerVC::*action)()) -> std::shared_ptr<UI::Button> {
        // A position of 0 or less means the type gets no button and its member is null. Position 1
        // starts at x 15, position 2 one button width and one gap further.
        if (position <= 0)
            return nullptr;
        auto button = UI::Button::make(Gfx::Rect { (buttonWidth + fit(10)) * (position - 1) + 15, fit(12), buttonWidth, fit(30) });
        button->layer().setCornerRadius(fit(30) / 2);
        button->layer().setBorderWidth(0.5);
        button->titleLabel()->setFont(Gfx::Font::system(fit(15)));
        button->setTitle(Fnd::Str(textAt(LanguageManage::shared().discoverTextData, titleIndex)));
        button->addAction(
            [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            },
            UI::ControlEventTouchUpInside);
        header->addSubview(button);
        return button;
    };
    btBtn = typeButton(app.typeIndexBT, 6, &GameNewServerVC::to_bt);
    mobBtn = typeButton(app.typeIndexZK, 7, &GameNewServerVC::to_mob);
    h5Btn = typeButton(app.typeIndexH5, 9, &GameNewServerVC::to_h5);
    // The BT button is made chosen; the type's button takes the style after.
    auto style = [](const std::shared_ptr<UI::Button>& button, bool chosen) {
        if (!button)
            return;
        button->setTitleColor(ToolClass::colorWithHex(chosen ? 0x288DFF : 0x808080));
        button->setBackgroundColor(ToolClass::colorWithHex(chosen ? 0xEFF6FF : 0xF3F3F3));
        button->layer().setBorderColor(chosen ? ToolClass::colorWithHex(0x288DFF) : Gfx::Color::whiteColor());
    };
    style(btBtn, true);
    style(mobBtn, false);
    style(h5Btn, false);
    // Returns at once for a gameType outside 1 to 3, which leaves the BT button looking chosen.
    styleTypeButtons();

    const Gfx::Rect tip { 0, header->frame().maxY(), width, 24 };
    tipView = UI::View::make(tip);
    tipView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF).withAlpha(0.2));
    view()->addSubview(tipView);
    auto tipLabel = UI::Label::make(tip);
    tipLabel->setText(ZMChineseConvert::languageAutoConvert("开服信息仅供参考，以游戏内实际开服时间为准"));
    tipLabel->setTextColor(ToolClass::colorWithHex(0x288DFF));
    tipLabel->setFont(Gfx::Font::system(11));
    tipLabel->setTextAlignment(Gfx::TextAlignment::Center);
    view()->addSubview(tipLabel);

    // Pushed on its own the list runs to the screen's bottom; in the Discover tab it stops above
    // the tab bar.
    double listHeight = height - tip.maxY();
    // For example, at height 812 with a status bar of 44 and fit(54) equal to 54, the tip ends at
    // 166, leaving 646, or 563 once the 83 is taken off.
    if (tableH <= 0)
        listHeight -= statusBar > 20 ? 83 : 49;
    gameTable = UI::TableView::make(Gfx::Rect { 0, tip.maxY(), width, listHeight }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    // The refreshing state ends as soon as getServer returns, without waiting for the reply, so
    // the reply handlers need not end it.
    gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->getServer();
            self->gameTable->refreshFooter()->endRefreshing();
        }
    }));
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->page = 1;
            self->getServer1();
            self->gameTable->refreshHeader()->endRefreshing();
        }
    }));
    view()->addSubview(gameTable);

    auto dayButton = [weak](const Gfx::Rect& frame, std::int64_t tag) {
        auto button = UI::Button::make(frame);
        button->setTag(tag);
        std::weak_ptr<UI::Button> weakButton = button;
        button->addAction(
            [weak, weakButton] {
                auto self = weak.lock();
                auto sender = weakButton.lock();
                if (self && sender)
                    self->btnClick(*sender);
            },
            UI::ControlEventTouchUpInside);
        return button;
    };
    serverBtn1 = dayButton(Gfx::Rect { 0.75 * width, statusBar + 44, 0.25 * width, fit(54) }, 101);
    view()->addSubview(serverBtn1);
    curServerlistName = UI::Label::make(Gfx::Rect { (0.25 * width - fit(75)) / 2 - fit(5), fit(17), fit(60), fit(20) });
    curServerlistName->setTextAlignment(Gfx::TextAlignment::Center);
    curServerlistName->setFont(Gfx::Font::system(fit(14)));
    curServerlistName->setTextColor(ToolClass::colorWithHex(0x333333));
    curServerlistName->setText(dayText("1"));
    serverBtn1->addSubview(curServerlistName);
    curServerStateImage = UI::ImageView::make(Gfx::Rect { curServerlistName->frame().maxX() + fit(5), fit(24), fit(10), fit(6) });
    curServerStateImage->setImage(UI::Image::named("discover_img1"));
    serverBtn1->addSubview(curServerStateImage);

    // Covers the whole screen and is added after the table and serverBtn1, so while it is shown a
    // tap outside the panel lands here, and tag 100 closes it.
    m_choseServerStateBtn = dayButton(Gfx::Rect { 0, 0, width, height }, 100);
    m_choseServerStateBtn->setBackgroundColor(Gfx::Color::clear());
    m_choseServerStateBtn->setHidden(true);
    view()->addSubview(m_choseServerStateBtn);
    curServerStateChoseImage = UI::ImageView::make(Gfx::Rect { 0.7 * width, serverBtn1->frame().maxY() - fit(25), 0.3 * width, 0.3 * width });
    curServerStateChoseImage->setImage(UI::Image::named("discover_img2"));
    curServerStateChoseImage->setUserInteractionEnabled(true);
    m_choseServerStateBtn->addSubview(curServerStateChoseImage);
    const double panelWidth = curServerStateChoseImage->frame().width();
    const double panelHeight = curServerStateChoseImage->frame().height();
    // Frames are in the picture's own coordinates. At a screen width of 375 the picture is 112.5
    // square; the first button runs from 16.875 to 56.25, where the line is, and the second from
    // there to 95.625.
    auto panelButton = [&](double y, std::int64_t tag, const char* state) {
        auto button = dayButton(Gfx::Rect { 0, y, panelWidth, 0.35 * panelHeight }, tag);
        button->setTitle(Fnd::Str(dayText(state)));
        button->setTitleColor(ToolClass::colorWithHex(0x999999));
        button->titleLabel()->setFont(Gfx::Font::system(fit(14)));
        curServerStateChoseImage->addSubview(button);
        return button;
    };
    serverlistBtn_1 = panelButton(0.15 * panelHeight, 102, "2");
    auto line = UI::View::make(Gfx::Rect { 0.15 * panelWidth, 0.5 * panelHeight, 0.7 * panelWidth, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    curServerStateChoseImage->addSubview(line);
    serverlistBtn_2 = panelButton(0.5 * panelHeight, 103, "3");

    // A transparent picture: over the list, never moved, and it covers nothing.
    noneSeverImg = UI::ImageView::make(
        Gfx::Rect { 0, view()->frame().height() / 2 - 271 * width / 1500, width, 356 * width / 720 });
    noneSeverImg->setImage(UI::Image::named("qoa_h5_none_new_server.png"));
    view()->addSubview(noneSeverImg);
}

// Recolours the buttons so that the one for gameType stands out. The array follows the type
// numbers, so type 2 is buttons[1]; a type without a button is skipped.
void GameNewServerVC::styleTypeButtons()
{
    if (gameType < 1 || gameType > 3)
        return;
    const std::shared_ptr<UI::Button>* buttons[] = { &btBtn, &mobBtn, &h5Btn };
    for (int type = 1; type <= 3; ++type) {
        const auto& button = *buttons[type - 1];
        if (!button)
            continue;
        bool chosen = type == gameType;
        button->setTitleColor(ToolClass::colorWithHex(chosen ? 0x288DFF : 0x808080));
        button->setBackgroundColor(ToolClass::colorWithHex(chosen ? 0xEFF6FF : 0xF3F3F3));
        button->layer().setBorderColor(chosen ? ToolClass::colorWithHex(0x288DFF) : Gfx::Color::whiteColor());
    }
}

void GameNewServerVC::to_bt() { switchType(1); }
void GameNewServerVC::to_mob() { switchType(2); }
void GameNewServerVC::to_h5() { switchType(3); }

// A tap on the type already shown keeps its rows and day. Otherwise the screen goes back to today,
// and the list is emptied before the reload so that no rows of the former type stay while the
// request runs.
void GameNewServerVC::switchType(int type)
{
    if (gameType == type)
        return;
    gameAry.clear();
    gameType = type;
    page = 1;
    dt = Fnd::Str("today");
    btnStateArray = { "1", "2", "3" };
    curServerlistName->setText(dayText("1"));
    m_choseServerStateBtn->setHidden(true);
    styleTypeButtons();
    gameTable->reloadData();
    gameTable->setContentOffset({ 0, 0 }, false);
    getServer1();
}

void GameNewServerVC::btnClick(UI::Button& button)
{
    switch (button.tag()) {
    case 100:
        m_choseServerStateBtn->setHidden(true);
        return;
    case 101:
        m_choseServerStateBtn->setHidden(!m_choseServerStateBtn->isHidden());
        // The titles are set at each toggle because chooseDay and switchType change btnStateArray
        // without touching these two buttons.
        serverlistBtn_1->setTitle(Fnd::Str(dayText(btnStateArray[1])));
        serverlistBtn_2->setTitle(Fnd::Str(dayText(btnStateArray[2])));
        return;
    case 102:
        chooseDay(btnStateArray[1]);
        return;
    case 103:
        chooseDay(btnStateArray[2]);
        return;
    default:
        return;
    }
}

// Makes state the day on show and loads it. For state 2 the loop puts 1 in slot 1, skips 2 and
// puts 3 in slot 2, giving 2, 1, 3; state 3 gives 3, 1, 2.
void GameNewServerVC::chooseDay(std::string state)
{
    // The chosen day first, the two others in ascending order (a copy: it may be an entry of
    // btnStateArray).
    std::array<std::string, 3> states { state };
    std::size_t next = 1;
    for (const char* other : { "1", "2", "3" }) {
        if (state != other)
            states[next++] = other;
        // Stops once the three slots are filled, so a state equal to none of the three cannot
        // write past the end.
        if (next == states.size())
            break;
    }
    btnStateArray = states;
    dt = Fnd::Str(dayWord(state));
    page = 1;
    gameAry.clear();
    curServerlistName->setText(dayText(state));
    m_choseServerStateBtn->setHidden(true);
    gameTable->reloadData();
    gameTable->setContentOffset({ 0, 0 }, false);
    getServer1();
}

// ---- Paging

void GameNewServerVC::getServer1()
{
    page = 1;
    // A first page does not wait for a request in flight: raising the generation makes that
    // request's outcome stale, so a late page of another type or day cannot reach gameAry.
    ++m_generation;
    sendPage(1);
}

// Asks for the page after the last one added. The in-flight test keeps repeated pulls from
// appending the same page twice. page moves in laterPageArrived, not here, so a failed page is
// asked for again.
void GameNewServerVC::getServer()
{
    if (m_inFlight)
        return;
    sendPage(page + 1);
}

void GameNewServerVC::sendPage(std::int32_t requested)
{
    m_inFlight = true;
    std::weak_ptr<GameNewServerVC> weak = sharedAs<GameNewServerVC>();
    const std::uint64_t generation = m_generation;
    GameApi::getServerList(dt, requested, gameType,
        [weak, requested, generation](const Fnd::Json& reply) {
            auto self = weak.lock();
            // A stale reply leaves m_inFlight alone, since the flag now belongs to the newer
            // request.
            if (!self || generation != self->m_generation)
                return;
            self->m_inFlight = false;
            if (requested == 1)
                self->firstPageArrived(reply);
            else
                self->laterPageArrived(reply, requested);
        },
        [weak, requested, generation](const HTTPError& error) {
            auto self = weak.lock();
            if (!self || generation != self->m_generation)
                return;
            self->m_inFlight = false;
            if (requested == 1)
                Fnd::log(Fnd::format("新服列表 error == %@", error.message));
            else
                self->laterPageFailed();
        });
}

// Handles page 1 in three ways: a reply that is not ok goes to toastMessage and keeps the rows, an
// array replaces them, and other data sets the empty footer.
void GameNewServerVC::firstPageArrived(const Fnd::Json& reply)
{
    if (!ServerListParts::replyOk(reply)) {
        ServerListParts::toastMessage(reply);
    } else if (reply["data"].isArray()) {
        Fnd::log(Fnd::format("新服列表 == %@", reply));
        // Cleared here because a pull to refresh arrives with the old rows still in place.
        gameAry.clear();
        for (const auto& entry : reply["data"].items())
            gameAry.push_back(GameModel::modelWithDict(entry));
        // Brings back the refresh footer, which laterPageArrived may have hidden at the end of the
        // former list.
        gameTable->refreshFooter()->setHidden(false);
        gameTable->setTableFooterView(nullptr);
    } else {
        Fnd::log(Fnd::format("新服列表 == %@", reply));
        gameTable->setTableFooterView(ServerListParts::emptyFooter());
    }
    gameTable->reloadData();
}

// Appends a further page. With page at 2 and page 3 arriving as an array, page becomes 3; a reply
// that is not ok, or other data, leaves it at 2.
void GameNewServerVC::laterPageArrived(const Fnd::Json& reply, std::int32_t requested)
{
    if (!ServerListParts::replyOk(reply)) {
        ServerListParts::toastMessage(reply);
    } else if (reply["data"].isArray()) {
        page = requested;
        for (const auto& entry : reply["data"].items())
            gameAry.push_back(GameModel::modelWithDict(entry));
        gameTable->setTableFooterView(nullptr);
    } else {
        // Data that is not an array is taken as the end of the list, so the footer stays hidden
        // until a first page brings an array.
        gameTable->refreshFooter()->setHidden(true);
    }
    gameTable->reloadData();
}

void GameNewServerVC::laterPageFailed()
{
    std::weak_ptr<GameNewServerVC> weak = sharedAs<GameNewServerVC>();
    ServerListParts::showNoNetwork(*view(), [weak] {
        if (auto self = weak.lock())
            self->imgClick();
    });
}

// Takes the notice away before asking again; if that request fails too, laterPageFailed puts it
// back. With page at 2, page 3 is the one that failed and the one requested now.
void GameNewServerVC::imgClick()
{
    ServerListParts::removeNoNetwork(*view());
    getServer();
}

// ---- The list

std::int64_t GameNewServerVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

std::optional<double> GameNewServerVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return 100 * UI::Screen::main().width() / 375;
}

std::shared_ptr<UI::TableViewCell> GameNewServerVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<OpenFormCell>(table.dequeueReusableCellWithIdentifier("ServerCell"));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<OpenFormCell>("ServerCell");
    // Stays null when the row lies outside gameAry, and the cell is then handed a null game.
    std::shared_ptr<GameModel> game;
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        game = gameAry[static_cast<std::size_t>(indexPath.row)];
    // Type 1 has its own way of filling the cell; the other types share the discount one. Both
    // receive dt, the chosen day.
    if (gameType == 1)
        cell->setCellData(game, dt);
    else
        cell->setDiscountGameCellData(game, dt);
    return cell;
}

void GameNewServerVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    m_choseServerStateBtn->setHidden(true);
    // The row is passed as an index into gameAry, the same mapping cellForRowAtIndexPath uses.
    GameDetailOpener::openRow(*this, gameAry, indexPath.row);
}
