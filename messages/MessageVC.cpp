/*
 * Shows four message kinds in section 0 and the entries of the opened kind in section 1 of one
 * table. openKind fills msgAry from the local database for kinds 1 to 3, while kind 4 goes through
 * refreshFirstPage, send and applyPage to the server. Both sources share msgAry, so shownKind
 * decides how a row is drawn, whether it can be opened and whether a late reply still counts.
 * Kinds count from 1, table rows and m_dots from 0. The dots are worked out again on loading, on
 * each appearance, after the fetch of game messages and after opening a kind.
 */
#include "messages/MessageVC.h"

#include "api/facades/MsgApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "community/AskQuestionDetailVC.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/tips/MessageTip.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Font.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <string>

namespace {

// The kinds' titles in the user-centre texts: customer service, game news, system, interactions.
constexpr std::size_t kindTitles[] = { 396, 399, 398, 397 };
// Lets a reused cell find its dot again, as the cell keeps no other handle to it.
constexpr std::int64_t dotTag = 2001;

std::string messageConverted(const Fnd::Str& text) { return ZMChineseConvert::languageAutoConvert(text); }

}

void MessageVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(messageConverted("消息中心")));
    std::weak_ptr<MessageVC> weak = sharedAs<MessageVC>();
    auto& table = tableView();
    table->setFrame(view()->bounds());
    startBelowNavigationBar(*table);
    table->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setTableFooterView(UI::View::make(Gfx::Rect {}));
    // The footer stops spinning as soon as the request has been handed over; it doesn't wait for
    // the reply.
    table->setRefreshFooter(UI::RefreshFooter::make([weak] {
        if (auto self = weak.lock()) {
            self->loadNextPage();
            self->tableView()->refreshFooter()->endRefreshing();
        }
    }));
    // Stays hidden until a full page of kind 4 arrives, since the local kinds are loaded whole.
    table->refreshFooter()->setHidden(true);
    view()->addSubview(table);
    // The dots first show what is already stored, and once more when the fetched game messages are
    // in.
    refreshDots();
    MessageTip::getGameDevelopMsg(
        [weak] {
            if (auto self = weak.lock())
                self->refreshDots();
        },
        [weak] {
            if (auto self = weak.lock())
                self->to_login();
        });
}

void MessageVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    refreshDots();
}

// Without a logged-in user the database is asked with uid 0.
std::int32_t MessageVC::currentUid() const
{
    auto user = TempData::getuserdata();
    return user ? user->uid : 0;
}

void MessageVC::refreshDots()
{
    for (std::size_t slot = 0; slot < m_dots.size(); ++slot)
        m_dots[slot] = MessageTip::isNewMsg(static_cast<int>(slot) + 1);
    // The stored flag lights the dot of kind 2 even when isNewMsg reports nothing; opening kind 2
    // sets it back to "0".
    if (Fnd::UserDefaults::standard().stringForKey(messageType2Key) == "1")
        m_dots[1] = true;
    // Reading the table before the view is loaded would be too early; the dots are kept in m_dots
    // and drawn later.
    if (isViewLoaded())
        tableView()->reloadData();
}

bool MessageVC::hasDot(int kind) const { return kind >= 1 && kind <= 4 && m_dots[static_cast<std::size_t>(kind - 1)]; }

// Kind 1 is slot 0 and kind 4 is slot 3; a kind outside 1 to 4 has no dot rather than an index
// past the array.
void MessageVC::openKind(int kind)
{
    if (kind < 1 || kind > 4)
        return;
    // Set before anything is loaded, because applyPage and the cells go by it. The list is emptied
    // too, so that no row of the previous kind is drawn in the style of the new one.
    shownKind = kind;
    msgAry.clear();
    {
        DBHelper database;
        database.inittables();
        // Marking comes before reading, for kind 4 as well, though its entries are not taken from
        // this table.
        database.changeTypeRead(kind, currentUid());
        if (kind != 4) {
            auto rows = database.getTypeMsg(kind, currentUid());
            while (rows.next()) {
                auto message = MsgModel::make();
                message->mid = rows.intForColumn("mid");
                message->message_type = kind;
                message->logtime = rows.intForColumn("logtime");
                message->msgtitle = rows.stringForColumn("title");
                message->msgcontent = rows.stringForColumn("content");
                message->gameid = rows.stringForColumn("gameid");
                message->jump = rows.stringForColumn("jump");
                message->jump_title = rows.stringForColumn("jump_title");
                // Matches the marking above: the rows were set read before they were fetched.
                message->read = 1;
                msgAry.push_back(message);
            }
        }
        // The database is closed before the unread state is worked out again below.
        database.close();
    }
    if (kind == 2)
        Fnd::UserDefaults::standard().setString(messageType2Key, Fnd::Str("0"));
    MessageTip::unreadKinds();
    refreshDots();
    // The footer may still be visible from an earlier look at kind 4; applyPage shows it again
    // when there is more.
    tableView()->refreshFooter()->setHidden(true);
    if (kind == 4)
        refreshFirstPage();
}

void MessageVC::refreshFirstPage() { send(m_paging.first()); }

void MessageVC::loadNextPage()
{
    // Only kind 4 has pages.
    if (shownKind != 4)
        return;
    // No ticket means that there is no next page to ask for now, and nothing is sent.
    if (auto ticket = m_paging.next())
        send(*ticket);
}

// The paging helper gets the request as a lambda and hands the reply to applyPage with the ticket
// it was sent for.
void MessageVC::send(const Ticket& ticket)
{
    MyListPaging::send(sharedAs<MessageVC>(), &MessageVC::m_paging, &MessageVC::applyPage, ticket,
        [](std::int32_t page, auto success, auto login, auto failure) {
            MsgApi::getInteractionMessage(page, pageSize, std::move(success), std::move(login), std::move(failure));
        });
}

void MessageVC::applyPage(const Fnd::Json& reply, const Ticket& ticket)
{
    // A reply that comes after another kind was opened would put interactions among that kind's
    // local rows, so it is dropped, as is one whose ticket is no longer current.
    if (!m_paging.current(ticket) || shownKind != 4)
        return;
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        m_paging.failed(ticket);
        ToolClass::showMessage(Fnd::Str(messageConverted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    m_paging.finished(ticket);
    // Page 1 replaces the list, later pages are added to its end. The list is cleared only now, so
    // a failed refresh keeps the old entries.
    if (ticket.page == 1)
        msgAry.clear();
    const Fnd::Json& data = reply["data"];
    std::size_t received = 0;
    if (data.isArray()) {
        for (const auto& entry : data.items()) {
            if (!entry.isObject())
                continue;
            msgAry.push_back(MsgModel::modelWithDict(entry));
            ++received;
        }
    }
    // A page with fewer than 12 usable entries is taken as the last. With 24 messages, pages 1 and
    // 2 are full and keep the footer, and page 3 brings none and hides it.
    tableView()->refreshFooter()->setHidden(received < static_cast<std::size_t>(pageSize));
    tableView()->reloadData();
}

std::optional<std::int64_t> MessageVC::numberOfSectionsInTableView(UI::TableView&) { return 2; }

std::int64_t MessageVC::numberOfRowsInSection(UI::TableView&, std::int64_t section)
{
    return section == 0 ? 4 : static_cast<std::int64_t>(msgAry.size());
}

std::shared_ptr<UI::TableViewCell> MessageVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const double w = UI::Screen::main().width();
    if (indexPath.section == 0) {
        auto cell = table.dequeueReusableCellWithIdentifier("MessageKind");
        if (!cell) {
            cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "MessageKind");
            cell->setAccessoryType(UI::TableViewCellAccessoryType::DisclosureIndicator);
            auto dot = UI::View::make(Gfx::Rect { w - 50, 21, 8, 8 });
            dot->setBackgroundColor(ToolClass::colorWithHex(0xFF3B30));
            dot->layer().setCornerRadius(4);
            dot->setTag(dotTag);
            cell->contentView()->addSubview(dot);
        }
        // Row 0 is kind 1, so row 2 shows kind 3 and takes its title from kindTitles[2], which is
        // 398.
        const int kind = static_cast<int>(indexPath.row) + 1;
        cell->textLabel()->setText(Fnd::Str(DetailTexts::userCenter(kindTitles[indexPath.row % 4])));
        cell->textLabel()->setTextColor(ToolClass::colorWithHex(kind == shownKind ? 0x288DFF : 0x232323));
        // Set both ways each time, because a reused cell comes with the dot state of the kind it
        // showed before.
        if (auto dot = cell->contentView()->viewWithTag(dotTag))
            dot->setHidden(!hasDot(kind));
        return cell;
    }
    auto cell = table.dequeueReusableCellWithIdentifier("MessageEntry");
    if (!cell) {
        cell = UI::TableViewCell::make(UI::TableViewCellStyle::Subtitle, "MessageEntry");
        cell->detailTextLabel()->setNumberOfLines(2);
        cell->detailTextLabel()->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    }
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= msgAry.size())
        return cell;
    const MsgModel& message = *msgAry[static_cast<std::size_t>(indexPath.row)];
    // Interactions show the writer's nickname and comment above the title; the local kinds show
    // their title above their text.
    if (shownKind == 4) {
        const std::string name = message.community_info["user_nickname"].text();
        cell->textLabel()->setText(Fnd::Str(messageConverted(Fnd::Str(name + "：" + message.content.text()))));
        cell->detailTextLabel()->setText(Fnd::Str(messageConverted(message.msgtitle)));
    } else {
        cell->textLabel()->setText(Fnd::Str(messageConverted(message.msgtitle)));
        cell->detailTextLabel()->setText(Fnd::Str(messageConverted(message.msgcontent)));
    }
    return cell;
}

std::optional<double> MessageVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    return indexPath.section == 0 ? 50.0 : 70.0;
}

void MessageVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == 0) {
        openKind(static_cast<int>(indexPath.row) + 1);
        return;
    }
    // Rows of the local kinds do nothing when tapped.
    if (shownKind != 4 || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= msgAry.size())
        return;
    const MsgModel& message = *msgAry[static_cast<std::size_t>(indexPath.row)];
    // An interaction without a question has nothing to open.
    if (message.qid <= 0)
        return;
    auto detail = AskQuestionDetailVC::make();
    detail->setQid(message.qid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}
