/*
 * Runs a tabbed, paged list whose requests can overlap with taps and refreshes. A tab tap, a
 * pull-down or a login goes through firstPage, which starts a new generation; load-more only
 * raises the page. getCoupon stamps every request with its generation and page, and the reply
 * handlers compare that stamp with the current state before they touch the list. The handlers
 * share couponAry, page and m_inFlight, so these have to change together. Rows are drawn from
 * couponAry and showType, while list_type is what the server is asked for.
 */
#include "welfare/MyCouponVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "screenparts/router/ScreenOpeners.h"
#include "welfare/CardModel.h"
#include "welfare/CouponUesActionView.h"
#include "welfare/MyCouponCell.h"

#include <algorithm>

UI_REGISTER_CLASS(MyCouponVC)

namespace {

// Dequeuing and creating must use the same identifier, or cells would not be found again for
// reuse.
const char* const myCouponCellId = "MyCouponCell";

// The expired tab is made with tag 103, which has no constant here: btnClick takes any tag other
// than these two as expired.
constexpr std::int64_t unusedTag = 101;
constexpr std::int64_t usedTag = 102;

std::string myCouponMessage(const Fnd::Json& reply)
{
    return ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])));
}

}

void MyCouponVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(300)));
    list_type = "unused";
    showType = 1;
    page = 1;
    couponAry.clear();
    // Has to be set before initSubview, which sizes the tabs with it. The sum leaves room for four
    // buttons, with 25 at both ends and three gaps of 15: at 375 wide each is (375 - 95) / 4 = 70,
    // and the three tabs end at 265.
    m_btnW = (UI::Screen::main().width() - 95) * 0.25;
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
    // Comes after initSubview, because the reply handlers use the table and its footer.
    getCoupon();
}

void MyCouponVC::initSubview()
{
    const double width = UI::Screen::main().width();
    // Status bar plus a 44 high navigation bar. addExchangeView repeats this sum with the 65 of
    // the tab bar, so the two must change together.
    const double top = UI::Screen::main().statusBarHeight() + 44;
    auto bar = UI::View::make(Gfx::Rect { 0, top, width, 65 });
    bar->setBackgroundColor(Gfx::Color::clear());
    view()->addSubview(bar);

    m_unusedBtn = createBtn(DetailTexts::userCenter(301), unusedTag);
    m_usedBtn = createBtn(DetailTexts::userCenter(302), usedTag);
    m_expiryBtn = createBtn(DetailTexts::userCenter(303), 103);
    double x = 25;
    for (const auto& button : { m_unusedBtn, m_usedBtn, m_expiryBtn }) {
        button->setFrame({ x, 20, m_btnW, 25 });
        bar->addSubview(button);
        x += m_btnW + 15;
    }
    // Matches the starting list_type "unused"; createBtn leaves every tab unselected.
    styleTab(*m_unusedBtn, true);
    DetailViews::box(bar.get(), { 0, 64.5, width, 0.5 }, 0xEEEEEE);

    const double tableTop = bar->frame().maxY();
    m_couponTable = UI::TableView::make(Gfx::Rect { 0, tableTop, width, view()->bounds().height() - tableTop }, UI::TableViewStyle::Plain);
    m_couponTable->setSeparatorColor(Gfx::Color::clear());
    m_couponTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_couponTable->setRowHeight(100);
    // The controller owns the table and the table keeps the refresh handlers, so a strong capture
    // would keep both alive for good.
    std::weak_ptr<MyCouponVC> weak = sharedAs<MyCouponVC>();
    m_couponTable->setDataSource(weak);
    m_couponTable->setDelegate(weak);
    m_couponTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock())
            self->loadNextPage();
    }));
    m_couponTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock())
            self->refreshFirstPage();
    }));
    view()->addSubview(m_couponTable);
}

// The button keeps its own tap handler, so the handler holds the button weakly as well as the
// controller; a strong reference would be a cycle. The frame given here is only provisional, as
// initSubview places the button afterwards.
std::shared_ptr<UI::Button> MyCouponVC::createBtn(const std::string& title, std::int64_t tag)
{
    std::weak_ptr<MyCouponVC> weak = sharedAs<MyCouponVC>();
    auto button = UI::Button::make(Gfx::Rect { 0, 0, m_btnW, 25 });
    std::weak_ptr<UI::Button> weakButton = button;
    button->setTitle(Fnd::Str(title));
    button->titleLabel()->setFont(Gfx::Font::system(13));
    button->setClipsToBounds(true);
    button->layer().setCornerRadius(12.5);
    button->setTag(tag);
    button->addTarget(
        weak,
        [weak, weakButton] {
            auto self = weak.lock();
            auto tapped = weakButton.lock();
            if (self && tapped)
                self->btnClick(tapped);
        },
        UI::ControlEventTouchUpInside);
    styleTab(*button, false);
    return button;
}

void MyCouponVC::styleTab(UI::Button& button, bool selected)
{
    button.setBackgroundColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0xFFFFFF));
    DetailViews::border(button, 1, selected ? 0x288DFF : 0xEEEEEE);
    button.setTitleColor(selected ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x333333));
}

// showType and list_type are set as a pair: the first picks the look of the cells, the second the
// list requested. All tabs are cleared first, so just the tapped one ends up highlighted.
void MyCouponVC::btnClick(const std::shared_ptr<UI::Button>& button)
{
    for (const auto& tab : { m_unusedBtn, m_usedBtn, m_expiryBtn })
        styleTab(*tab, false);
    // The panel exists only once exchageCard has run. The table hidden by exchageCard is shown
    // again by handleReply, when a reply brings an array.
    if (m_exchangeView)
        m_exchangeView->setHidden(true);
    const std::int64_t tag = button->tag();
    if (tag == unusedTag) {
        showType = 1;
        list_type = "unused";
    } else if (tag == usedTag) {
        showType = 2;
        list_type = "used";
    } else {
        showType = 3;
        list_type = "expired";
    }
    styleTab(*button, true);
    firstPage();
}

void MyCouponVC::firstPage()
{
    // The replies of the requests before this one are dropped.
    ++m_generation;
    // Dropped replies return before they lower the count, so it is reset here; otherwise it would
    // stay above 0 and loadNextPage would never ask again.
    m_inFlight = 0;
    page = 1;
    getCoupon();
}

void MyCouponVC::refreshFirstPage()
{
    firstPage();
    // Ends the header at once and does not wait for the reply.
    m_couponTable->refreshHeader()->endRefreshing();
}

// The page is raised before the request and taken back if that fails. With page 2 loaded, this
// asks for 3; on failure page returns to 2, so the next pull asks for 3 again.
void MyCouponVC::loadNextPage()
{
    if (m_inFlight == 0) {
        page += 1;
        getCoupon();
    }
    // Runs even when no request was sent, so that the footer does not stay in its refreshing
    // state.
    m_couponTable->refreshFooter()->endRefreshing();
}

// Reloads the current tab from page 1, as list_type is left alone.
void MyCouponVC::loginSuccess() { firstPage(); }

void MyCouponVC::getCoupon()
{
    std::weak_ptr<MyCouponVC> weak = sharedAs<MyCouponVC>();
    // A copy taken at the time of asking; the members may have moved on when the answer arrives.
    const Asked request { m_generation, page };
    // Counted before the call, so a handler that ran at once would find its request included.
    ++m_inFlight;
    GameApi::getMyVouchersList(
        Fnd::Str(list_type), Fnd::Str(""), page, pageCount,
        [weak, request](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleReply(reply, request);
        },
        [weak, request](const Fnd::Json&) {
            // The login answer counts as a failed page too, so the page number is put back before
            // the user is sent to log in.
            if (auto self = weak.lock()) {
                self->handleFailure(request, false);
                self->to_login();
            }
        },
        [weak, request](const HTTPError&) {
            if (auto self = weak.lock())
                self->handleFailure(request, true);
        });
}

// A request of an older generation changes nothing, as firstPage has already reset the count and
// the page. Page 1 is never lowered, which keeps page from reaching 0.
void MyCouponVC::handleFailure(const Asked& request, bool transport)
{
    if (request.generation != m_generation)
        return;
    m_inFlight = std::max(0, m_inFlight - 1);
    // A failed page is asked for again by the next load-more.
    if (stillAsked(request) && request.page > 1)
        page -= 1;
    if (transport)
        showNoneImg(true);
}

// Lowers the count for any reply of this generation, but uses the reply only if its page is still
// the current one. An "ok" with an array adds rows, an "ok" without one ends the list, and any
// other state shows the server's message and steps the page back.
void MyCouponVC::handleReply(const Fnd::Json& reply, const Asked& request)
{
    if (request.generation != m_generation)
        return;
    m_inFlight = std::max(0, m_inFlight - 1);
    if (!stillAsked(request))
        return;
    const Fnd::Json& state = reply["state"];
    auto footer = m_couponTable->refreshFooter();
    if (state.isText() && state.text() == "ok") {
        // The old rows go only once a first page has been accepted, so a refused refresh leaves
        // them in place. Later pages are appended.
        if (page == 1)
            couponAry.clear();
        const Fnd::Json& data = reply["data"];
        if (data.isArray()) {
            for (std::size_t i = 0; i < data.size(); ++i)
                couponAry.push_back(CardModel::modelWithDict(data[i]));
            m_couponTable->setHidden(false);
            footer->setHidden(false);
        } else {
            // The list has ended.
            footer->setHidden(true);
            if (page == 1)
                m_couponTable->setHidden(true);
        }
    } else {
        ToolClass::showMessage(Fnd::Str(myCouponMessage(reply)));
        if (request.page > 1)
            page -= 1;
    }
    // Judged by the whole list and not by this reply, so the end of a longer list does not bring
    // up the empty picture.
    if (couponAry.empty())
        showNoneImg(true);
    else if (noneImg())
        noneImg()->setHidden(true);
    // Runs last, after couponAry has its final content, since the row count is read from it.
    m_couponTable->reloadData();
}

void MyCouponVC::showNoneImg(bool shown)
{
    if (!noneImg()) {
        const double width = UI::Screen::main().width();
        const double height = UI::Screen::main().height();
        // Keeps the ratio of 720 to 260: at 360 wide the picture is 130 high. Its centre lies at
        // height / 2.5, so on an 800 high screen the top is 320 - 65 = 255.
        const double pictureHeight = width * 260 / 720;
        auto none = DetailViews::picture(view().get(), { 0, height / 2.5 - pictureHeight / 2, width, pictureHeight },
            UI::Image::named("qj_none2"));
        setNoneImg(none);
    }
    // Needed on each call, because the exchange panel may have been added above the picture since.
    view()->bringSubviewToFront(noneImg());
    noneImg()->setHidden(!shown);
}

std::int64_t MyCouponVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(couponAry.size()); }

std::shared_ptr<UI::TableViewCell> MyCouponVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MyCouponCell>(table.dequeueReusableCellWithIdentifier(myCouponCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<MyCouponCell>(myCouponCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list still returns a cell, because the table needs one, but no voucher is
    // put into it.
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(couponAry.size()))
        cell->setCellData(couponAry[static_cast<std::size_t>(indexPath.row)], showType);
    return cell;
}

void MyCouponVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(couponAry.size()))
        to_useAction(couponAry[static_cast<std::size_t>(indexPath.row)]);
}

// The sheet is added to the navigation controller's view, so it can cover the bar as well as this
// page. Without a navigation controller the tap does nothing. The sheet reports back through
// to_game.
void MyCouponVC::to_useAction(const std::shared_ptr<CardModel>& card)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto sheet = CouponUesActionView::makeWithCard(navigation->view()->bounds(), card);
    sheet->setDelegate(sharedAs<MyCouponVC>());
    navigation->view()->addSubview(sheet);
}

void MyCouponVC::to_game(const std::shared_ptr<CardModel>& card)
{
    // A general voucher is tied to no game page here, so it opens nothing, just like a null card.
    if (!card || card->isGeneral())
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(card->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

// No tab stays highlighted while the panel is up. The panel is built on the first call and only
// shown again on later ones, so a typed code is kept.
void MyCouponVC::exchageCard()
{
    for (const auto& tab : { m_unusedBtn, m_usedBtn, m_expiryBtn })
        styleTab(*tab, false);
    if (!m_exchangeView)
        addExchangeView();
    m_couponTable->setHidden(true);
    m_exchangeView->setHidden(false);
}

void MyCouponVC::addExchangeView()
{
    const double width = UI::Screen::main().width();
    // Below the tab bar, whose buttons hide the panel again.
    const double top = UI::Screen::main().statusBarHeight() + 44 + 65;
    const double height = view()->bounds().height() - top;
    m_exchangeView = UI::View::make(Gfx::Rect { 0, top, width, height });
    view()->addSubview(m_exchangeView);

    auto box = DetailViews::box(m_exchangeView.get(), { 20, 15, width - 40, 40 }, 0xFFFFFF);
    DetailViews::round(*box, 5);
    // The field ends at width - 100 and the button starts at width - 95, both inside the box: at
    // 375 wide they run from 10 to 275 and from 280 to 335.
    m_codeText = UI::TextField::make(Gfx::Rect { 10, 0, width - 110, 40 });
    m_codeText->setFont(Gfx::Font::system(15));
    m_codeText->setTextColor(ToolClass::colorWithHex(0x333333));
    m_codeText->setPlaceholder(Fnd::Str(DetailTexts::userCenter(304)));
    box->addSubview(m_codeText);
    std::weak_ptr<MyCouponVC> weak = sharedAs<MyCouponVC>();
    auto exchange = DetailViews::button(box.get(), { box->frame().width() - 55, 0, 55, 40 }, Fnd::Str(DetailTexts::userCenter(339)),
        Gfx::Font::system(14), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->containExchage();
        });
    exchange->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));

    auto strip = DetailViews::box(m_exchangeView.get(), { 0, height - 55, width, 55 }, 0xE6E6E6);
    DetailViews::label(strip.get(), { 20, 5, width - 40, 15 }, Fnd::Str(DetailTexts::userCenter(305)), Gfx::Font::system(12), 0x999999);
    auto second
        = DetailViews::label(strip.get(), { 20, 20, width - 40, 30 }, Fnd::Str(DetailTexts::userCenter(306)), Gfx::Font::system(12), 0x999999);
    second->setNumberOfLines(0);
}

// Without the panel there is no field, and the call returns. An empty code is answered with the
// placeholder text and no request is sent. On "ok" the field is emptied; on a refusal the code
// stays for correction. The list is not fetched here, but tapping a tab to leave the panel loads
// its first page anew.
void MyCouponVC::containExchage()
{
    if (!m_codeText)
        return;
    m_codeText->resignFirstResponder();
    const Fnd::Str code = m_codeText->text();
    if (code.isNil() || code.isEmpty()) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(304)));
        return;
    }
    std::weak_ptr<MyCouponVC> weak = sharedAs<MyCouponVC>();
    GameApi::codeExchangeVouchers(
        code,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& state = reply["state"];
            if (state.isText() && state.text() == "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(151)));
                self->m_codeText->setText(Fnd::Str(""));
            } else {
                ToolClass::showMessage(Fnd::Str(myCouponMessage(reply)));
            }
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

OPEN_SCREEN_WITH(myCoupons, MyCouponVC, []() -> std::shared_ptr<BaseVC> { return MyCouponVC::make(); })
