/*
 * Shows the guide list: three recommended pictures in the table header over pages of article
 * cards. The header and the cards are filled from the same reply, where page 1 replaces both lists
 * and later pages add to the articles. A pull-down raises m_generation, and replies carry the
 * value they were sent with, so late answers to older requests are dropped. m_loading keeps a
 * pull-up from asking for another page while a request is running. Taps on a picture go through
 * JumpToAppointVC, taps on a card open GameStrategyDetailVC.
 */
#include "discover/GameStrategyVC.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameStrategyCell.h"
#include "discover/GameStrategyDetailVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/router/ScreenOpeners.h"

#include <array>

namespace {

// An entry that is not null and whose "%@" text is not empty.
bool strategyEntryUsable(const Fnd::Json& entry)
{
    return !entry.isNullOrMissing() && Fnd::isValidText(Fnd::Str(entry.description()));
}

}

void GameStrategyVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("福利攻略")));
    // The page state and the empty arrays come first, then the views, then the request: the table
    // counts its rows from m_list_arr, and the reply writes into the image views and the table.
    m_page = 1;
    m_pageCount = 8;
    m_recommend_arr = Fnd::Json::array();
    m_list_arr = Fnd::Json::array();
    initSubview();
    getStrategyNewsList();
}

void GameStrategyVC::initSubview()
{
    auto& screen = UI::Screen::main();
    auto s = [&](double value) { return screen.fit(value); };
    double top = screen.statusBarHeight() + 44;
    std::weak_ptr<GameStrategyVC> weak = sharedAs<GameStrategyVC>();

    m_gameTable = UI::TableView::make(Gfx::Rect { 0, top, view()->frame().width(), screen.height() - top }, UI::TableViewStyle::Grouped);
    m_gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_gameTable->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    m_gameTable->setSectionHeaderHeight(0);
    m_gameTable->setDataSource(weak);
    m_gameTable->setDelegate(weak);
    // The page owns the table, which holds these callbacks, so they capture the page weakly to
    // avoid a cycle.
    m_gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->refreshFirstPage();
    }));
    m_gameTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock())
            self->loadNextPage();
    }));
    view()->addSubview(m_gameTable);

    m_headView = UI::View::make(Gfx::Rect { 0, 0, screen.width(), s(200) });
    // Puts a button with the same frame over each picture to take its taps. The tag tells clickBtn
    // which entry was meant, and the button is stored through the reference to the member.
    auto picture = [&](const Gfx::Rect& frame, std::int64_t tag, std::shared_ptr<UI::Button>& button) {
        auto image = UI::ImageView::make(frame);
        image->setImage(UI::Image::named("bt_place_head"));
        image->layer().setCornerRadius(s(10));
        image->setClipsToBounds(true);
        m_headView->addSubview(image);
        button = UI::Button::make(frame);
        button->setTag(tag);
        // The action belongs to the button itself, so a strong capture of the button would keep it
        // alive for good.
        std::weak_ptr<UI::Button> weakButton = button;
        button->addAction(
            [weak, weakButton] {
                auto self = weak.lock();
                auto tapped = weakButton.lock();
                if (self && tapped)
                    self->clickBtn(*tapped);
            },
            UI::ControlEventTouchUpInside);
        m_headView->addSubview(button);
        return image;
    };
    // In design units the large picture covers x 10 to 140 and y 5 to 195. The two small ones
    // start at x 150 and cover y 5 to 95 and 105 to 195, so both columns end level within the
    // header's 200.
    img01 = picture({ s(10), s(5), s(130), s(190) }, 9001, m_btn01);
    img02 = picture({ img01->frame().maxX() + s(10), s(5), s(215), s(90) }, 9002, m_btn02);
    img03 = picture({ img01->frame().maxX() + s(10), img02->frame().maxY() + s(10), s(215), s(90) }, 9003, m_btn03);
    m_gameTable->setTableHeaderView(m_headView);
}

void GameStrategyVC::getStrategyNewsList()
{
    std::weak_ptr<GameStrategyVC> weak = sharedAs<GameStrategyVC>();
    // Page and generation are copied at the time of sending, because a pull-down may change both
    // members before the answer comes.
    std::int32_t requested = m_page;
    std::uint64_t generation = m_generation;
    m_loading = true;
    TaskApi::getStrategyNewsList(
        requested, m_pageCount,
        [weak, requested, generation](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->handleReply(reply, requested, generation);
        },
        [weak, requested, generation](Fnd::Json&&) {
            if (auto self = weak.lock()) {
                // The page state is put right before the login page is opened, so a later pull-up
                // can load again.
                self->handleFailure(requested, generation);
                self->to_login();
            }
        },
        [weak, requested, generation](const HTTPError&) {
            if (auto self = weak.lock())
                self->handleFailure(requested, generation);
        });
}

void GameStrategyVC::refreshFirstPage()
{
    // The replies of the requests before this one are dropped.
    ++m_generation;
    // Unlike a pull-up, a refresh does not look at m_loading: the raised generation already makes
    // a running request harmless to the lists.
    m_page = 1;
    getStrategyNewsList();
    // Ends the header's animation right after sending, without waiting for the reply.
    m_gameTable->refreshHeader()->endRefreshing();
}

void GameStrategyVC::loadNextPage()
{
    // A pull-up during a request is ignored, so m_page moves by one per request and no page is
    // skipped. The footer is ended in both cases.
    if (!m_loading) {
        m_page += 1;
        getStrategyNewsList();
    }
    m_gameTable->refreshFooter()->endRefreshing();
}

// If page 3 fails, m_page goes back to 2 and the next pull-up asks for 3. A failure of page 1
// leaves m_page at 1.
void GameStrategyVC::handleFailure(std::int32_t requestedPage, std::uint64_t generation)
{
    // A late failure must not clear m_loading or step m_page back, since both now belong to the
    // newer request.
    if (generation != m_generation)
        return;
    m_loading = false;
    // The failed page is asked for again by the next pull-up.
    if (requestedPage > 1 && m_page == requestedPage)
        m_page -= 1;
}

void GameStrategyVC::handleReply(const Fnd::Json& reply, std::int32_t requestedPage, std::uint64_t generation)
{
    if (generation != m_generation)
        return;
    // A reply that is not "ok" counts as a failed load, so the page number is stepped back before
    // the server's message is shown.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        handleFailure(requestedPage, generation);
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    m_loading = false;
    const Fnd::Json& data = reply["data"];
    const Fnd::Json& list = data["list"];
    // Tests the page the request was sent for, not m_page. Both arrays are emptied first, so a
    // first page without entries leaves an empty list.
    if (requestedPage == 1) {
        m_recommend_arr = Fnd::Json::array();
        m_list_arr = Fnd::Json::array();
        const Fnd::Json& recommend = data["strategy_recommend"];
        if (recommend.isArray() && !recommend.empty()) {
            m_recommend_arr = recommend;
            // The order matches the tags 9001 to 9003, so picture i and the entry that clickBtn
            // looks up are the same. The loop stops at the shorter of the two sizes.
            const std::array<UI::ImageView*, 3> pictures { img01.get(), img02.get(), img03.get() };
            for (std::size_t i = 0; i < pictures.size() && i < recommend.size(); ++i)
                pictures[i]->setImageWithURL(ToolClass::dataChangeString(recommend[i]["pic"]), UI::Image::named("bt_place_head"));
        }
        if (list.isArray() && !list.empty())
            m_list_arr = list;
    } else if (list.isArray()) {
        for (const auto& entry : list.items())
            m_list_arr.push_back(entry);
    }
    m_gameTable->reloadData();
}

void GameStrategyVC::clickBtn(UI::Button& button)
{
    // Tag 9001 gives index 0 and 9003 gives 2. With fewer than three recommendations, a tap on a
    // picture without an entry is ignored.
    std::int64_t index = button.tag() - 9001;
    if (index < 0 || index > 2 || static_cast<std::size_t>(index) >= m_recommend_arr.size())
        return;
    const Fnd::Json& entry = m_recommend_arr[static_cast<std::size_t>(index)];
    if (!strategyEntryUsable(entry))
        return;
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(entry["page_type"])), entry["param"], Fnd::Str(""));
}

std::int64_t GameStrategyVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(m_list_arr.size()); }

std::shared_ptr<UI::TableViewCell> GameStrategyVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameStrategyCell>(table.dequeueReusableCellWithIdentifier("GameStrategyCell"));
    if (!cell) {
        cell = GameStrategyCell::initWithReuseIdentifier("GameStrategyCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list still gets a cell, just without new data, because the table needs one
    // back.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < m_list_arr.size())
        cell->setData(m_list_arr[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> GameStrategyVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    // The card's 294 plus 5 above and 5 below; it has to change together with the card's frame in
    // GameStrategyCell.
    return UI::Screen::fitted(304);
}

void GameStrategyVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // The row is checked against the current list, which a refresh may have replaced by a shorter
    // one.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= m_list_arr.size())
        return;
    const Fnd::Json& article = m_list_arr[static_cast<std::size_t>(indexPath.row)];
    if (!strategyEntryUsable(article))
        return;
    auto detail = GameStrategyDetailVC::make();
    // Setting the id starts the article's request, so loading begins before the push animation.
    detail->setNewsId(Fnd::Str(ToolClass::dataChangeString(article["news_id"])));
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// The page needs no argument, as viewDidLoad starts the first request by itself.
OPEN_SCREEN_WITH(strategyList, GameStrategyVC, []() -> std::shared_ptr<BaseVC> { return GameStrategyVC::make(); })
