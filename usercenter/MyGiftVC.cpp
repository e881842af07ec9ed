/*
 * Lists the user's claimed gifts page by page and opens the game of a tapped row. Loads, refreshes
 * and load-more go through send() with a ticket from m_paging, and applyPage() merges the reply
 * into giftAry, which the table's callbacks read. Unlike MyGameListVC, this screen handles the
 * login and error replies itself, because an empty list is shown by a picture over the table and
 * not by a table footer. The ticket ties a reply to its request, so an outdated one cannot change
 * the rows.
 */
#include "usercenter/MyGiftVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "usercenter/MyGiftCell.h"

// Builds the table, the tip and the empty-list picture before the first request, since the reply
// handlers use all three without checking them.
void MyGiftVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    setTitle(Fnd::Str(DetailTexts::gameDetail(44)));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    giftAry.clear();
    const double w = UI::Screen::main().width();

    // The refresh closures belong to the table, which this controller owns; the weak pointer
    // avoids a cycle.
    std::weak_ptr<MyGiftVC> weak = sharedAs<MyGiftVC>();
    m_giftTable = UI::TableView::make(Gfx::Rect { 0, 0, w, view()->frame().height() }, UI::TableViewStyle::Plain);
    m_giftTable->setSeparatorColor(Gfx::Color::clear());
    m_giftTable->setRowHeight(MyGiftCell::rowHeight);
    m_giftTable->setDataSource(weak);
    m_giftTable->setDelegate(weak);
    m_giftTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->refreshFirstPage();
            self->m_giftTable->refreshHeader()->endRefreshing();
        }
    }));
    m_giftTable->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->m_giftTable->refreshFooter()->endRefreshing();
        }
    }));
    view()->addSubview(m_giftTable);

    // Not added to the view here: applyPage() puts it into the table's footer once there are
    // gifts.
    m_tipLab = UI::Label::make(Gfx::Rect { 0, 0, w, 50 });
    m_tipLab->setTextAlignment(Gfx::TextAlignment::Center);
    m_tipLab->setFont(Gfx::Font::system(13));
    m_tipLab->setTextColor(ToolClass::colorWithHex(0x333333));
    m_tipLab->setText(Fnd::Str(DetailTexts::userCenter(264)));

    // The height follows the width at 260 to 720, so a 360-point screen gives 130. Being added
    // after the table, the picture lies above it.
    auto none = UI::ImageView::make(Gfx::Rect { 0, 150, w, w * 260 / 720 });
    none->setImage(UI::Image::named("qj_none2"));
    none->setHidden(true);
    view()->addSubview(none);
    setNoneImg(none);

    getAllGift();
}

void MyGiftVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Asks again for the page that sent the user to the login.
void MyGiftVC::loginSuccess() { getAllGift(); }

void MyGiftVC::getAllGift() { send(m_paging.again()); }

void MyGiftVC::refreshFirstPage() { send(m_paging.first()); }

void MyGiftVC::loadNextPage()
{
    if (auto ticket = m_paging.next())
        send(*ticket);
}

// Removes the view tagged 1001, if there is one, and then repeats the current request.
void MyGiftVC::imgClick()
{
    if (auto picture = view()->viewWithTag(1001))
        picture->removeFromSuperview();
    getAllGift();
}

// Sends the ticket's page. The closures hold the controller weakly, so leaving the screen does not
// keep it alive until the reply comes.
void MyGiftVC::send(const MyListPaging::Ticket& ticket)
{
    std::weak_ptr<MyGiftVC> weak = sharedAs<MyGiftVC>();
    GameApi::getAllGift(
        ticket.page,
        [weak, ticket](Fnd::Json&& reply) {
            // With the screen gone there are no rows to update, but a refusal from the server is
            // still shown to the user.
            if (auto self = weak.lock())
                self->applyPage(reply, ticket);
            else if (!reply["state"].isText() || reply["state"].text() != "ok")
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        },
        [weak, ticket](Fnd::Json&&) {
            if (auto self = weak.lock()) {
                // Settles the ticket before the login opens, so that loginSuccess() can ask again.
                self->m_paging.failed(ticket);
                self->to_login();
            }
        },
        [weak, ticket](const HTTPError&) {
            auto self = weak.lock();
            // An error of an outdated request must not disturb the paging of the newer one.
            if (!self || !self->m_paging.current(ticket))
                return;
            self->m_paging.failed(ticket);
            self->m_giftTable->reloadData();
            self->showEmptyPicture();
        });
}

// Must run after each change of giftAry, as the picture does not follow the array by itself.
void MyGiftVC::showEmptyPicture() { noneImg()->setHidden(!giftAry.empty()); }

// Shows a refusal's message even for an outdated ticket, but changes the paging and the rows only
// for the current one. Both outcomes end by setting the picture and redrawing the table.
void MyGiftVC::applyPage(const Fnd::Json& reply, const MyListPaging::Ticket& ticket)
{
    const bool ok = reply["state"].isText() && reply["state"].text() == "ok";
    if (!ok)
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
    if (!m_paging.current(ticket))
        return;
    if (ok) {
        m_paging.finished(ticket);
        // The first page replaces the list and later ones extend it. Clearing waits until here, so
        // a failed refresh keeps the old rows.
        if (ticket.page == 1)
            giftAry.clear();
        const Fnd::Json& data = reply["data"];
        if (data.isArray()) {
            for (const auto& gift : data.items())
                giftAry.push_back(GiftModel::modelWithDict(gift));
            // Undoes the hiding done below by an earlier first page without data.
            m_giftTable->setHidden(false);
            m_giftTable->refreshFooter()->setHidden(false);
        } else {
            // No array means no more gifts. A first page without one hides the whole table and
            // leaves just the picture, while on a later page the loaded rows stay and only
            // load-more goes.
            m_giftTable->refreshFooter()->setHidden(true);
            if (ticket.page == 1)
                m_giftTable->setHidden(true);
        }
        if (!giftAry.empty()) {
            auto strip = UI::View::make(Gfx::Rect { 0, 0, UI::Screen::main().width(), 50 });
            // A view has one parent at a time, so adding the tip to the new strip takes it out of
            // the previous one.
            strip->addSubview(m_tipLab);
            m_giftTable->setTableFooterView(strip);
        }
    } else {
        m_paging.failed(ticket);
    }
    showEmptyPicture();
    m_giftTable->reloadData();
}

std::int64_t MyGiftVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(giftAry.size()); }

std::optional<double> MyGiftVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return MyGiftCell::rowHeight; }

std::shared_ptr<UI::TableViewCell> MyGiftVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MyGiftCell>(table.dequeueReusableCellWithIdentifier("MyGiftCell"));
    if (!cell) {
        cell = MyGiftCell::initWithReuseIdentifier("MyGiftCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // The range check leaves the cell unfilled for a row that giftAry does not have.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < giftAry.size())
        cell->setGiftModel(giftAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

// Opens the detail page of the gift's game, with no test for whether that game is still online.
void MyGiftVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= giftAry.size())
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(giftAry[static_cast<std::size_t>(indexPath.row)]->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
