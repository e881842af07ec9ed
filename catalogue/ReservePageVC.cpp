/*
 * Decides what a tap on a reservation button leads to and sends the toggling request. attend picks
 * the path from the login and the row's status; a cancellation goes through addCancelTipView and
 * cancelTipClick before it meets the direct reservation in sendReserve. An "ok" reply ends in the
 * subclass's reserveSucceeded, another reply in a message.
 */
#include "catalogue/ReservePageVC.h"

#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/detail/ReserveTips.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <optional>

void ReservePageVC::attend(const Fnd::Json& row)
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    const std::string gameid = ToolClass::dataChangeString(row["gameid"]);
    // Checked before the status, so while a request runs the detail page and the confirmation do
    // not open from this button either.
    if (reserveRequests.inFlight(gameid))
        return;
    const std::string status = ToolClass::dataChangeString(row["status"]);
    if (status == "10")
        pushDetail(Fnd::Str(gameid), Fnd::Str(), nullptr);
    else if (status == "1")
        addCancelTipView(Fnd::Str(gameid));
    else
        sendReserve(gameid, &row);
}

void ReservePageVC::sendReserve(const std::string& gameid, const Fnd::Json* row)
{
    std::weak_ptr<ReservePageVC> weak = sharedAs<ReservePageVC>();
    // The reference belongs to the caller, and a reused cell may hold another game by the time the
    // reply comes, so the row is copied. A confirmed cancellation has none.
    std::optional<Fnd::Json> kept = row ? std::optional<Fnd::Json>(*row) : std::nullopt;
    reserveRequests.send(
        gameid,
        [weak, gameid, kept](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (reply["state"].isText() && reply["state"].text() == "ok")
                self->reserveSucceeded(gameid, reply["data"], kept ? &*kept : nullptr);
            else
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        },
        [weak] {
            if (auto self = weak.lock())
                self->to_login();
        });
}

void ReservePageVC::addCancelTipView(const Fnd::Str& gameid)
{
    auto button = ReserveTips::showCancel(*this, m_cancelTipView, &ReservePageVC::closeCancelTipView, &ReservePageVC::cancelTipClick);
    // Without a new button the old tag must stay, or a confirmation already shown would cancel a
    // different game.
    if (!button)
        return;
    m_cancelConfirmBtn = button;
    // The id travels as its integer value: leading zeros and anything after the digits go.
    m_cancelConfirmBtn->setTag(Fnd::Json(gameid).int64Value());
}

void ReservePageVC::closeCancelTipView() { ReserveTips::close(m_cancelTipView); }

void ReservePageVC::cancelTipClick()
{
    if (!m_cancelTipView || !m_cancelConfirmBtn)
        return;
    const std::string gameid = std::to_string(m_cancelConfirmBtn->tag());
    closeCancelTipView();
    // Cancelling is the same request as reserving, since the server toggles; the user has
    // confirmed, so the way through attend is not taken again.
    sendReserve(gameid, nullptr);
}

void ReservePageVC::pushDetail(const Fnd::Str& gameid, const Fnd::Str& reserveState, std::function<void(const Fnd::Str&)> change)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(gameid);
    if (change) {
        detail->setReserveState(reserveState);
        detail->setReserveChange(std::move(change));
    }
    navigation->pushViewController(detail, true);
}
