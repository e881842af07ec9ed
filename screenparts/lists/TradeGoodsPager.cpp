/*
 * Turns list pulls into requests and their replies into pages for the owner. first and next take a
 * ticket from m_paging and hand it to send, whose callbacks pass it back to apply or mark it
 * failed. apply compares the ticket with the current one before it touches the paging state or
 * calls the owner.
 */
#include "screenparts/lists/TradeGoodsPager.h"

#include "api/facades/TradeApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"

void TradeGoodsPager::first(bool resetTime)
{
    if (resetTime)
        getTime = "0";
    send(m_paging.first());
}

void TradeGoodsPager::next()
{
    if (auto ticket = m_paging.next())
        send(*ticket);
}

void TradeGoodsPager::send(const MyListPaging::Ticket& ticket)
{
    // The request may outlive the pager, so its callbacks hold it weakly and do nothing once it is
    // gone.
    std::weak_ptr<TradeGoodsPager> weak = weak_from_this();
    TradeApi::getTradeGoodsList(
        scene, gameid, orderBy, rmGid, getTime, ticket.page, pageCount,
        [weak, ticket](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->apply(reply, ticket);
        },
        [weak, ticket](const HTTPError&) {
            if (auto self = weak.lock())
                self->m_paging.failed(ticket);
        });
}

void TradeGoodsPager::apply(const Fnd::Json& reply, const MyListPaging::Ticket& ticket)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        // This precedes the ticket check, so even a superseded refusal shows its toast.
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
        if (!m_paging.current(ticket))
            return;
        m_paging.failed(ticket);
        if (onRefused)
            onRefused(ticket.page);
        if (onNoLogin && reply["state"].isText() && reply["state"].text() == "no_login")
            onNoLogin();
        return;
    }
    if (!m_paging.current(ticket))
        return;
    // Finishing first lets onPage call next() without finding this page still in flight.
    m_paging.finished(ticket);
    Page page { ticket.page, reply["data"] };
    const Fnd::Json& list = page.data["list"];
    page.hasList = list.isArray();
    if (page.hasList) {
        for (const auto& goods : list.items())
            page.goods.push_back(GoodsModel::modelWithDict(goods));
        // Without a list the previous r_time stays in use.
        getTime = Fnd::Str(ToolClass::dataChangeString(reply["msg"]));
    }
    if (onPage)
        onPage(page);
}
