/*
 * Sends a gift claim or draw and sorts the reply for the screens that share it. Both kinds use the
 * same three handlers, and only the request differs.
 */
#include "gamedetail/gifts/GiftClaim.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

void GiftClaim::send(Kind kind, const Fnd::Str& cardid, std::function<void(const std::string&)> received, std::function<void()> login)
{
    auto success = [received = std::move(received)](const Fnd::Json& reply) {
        if (reply["state"].text() == "ok") {
            const Fnd::Json& data = reply["data"];
            if (data.isObject() && received)
                received(data["card"].isNullOrMissing() ? std::string() : ToolClass::dataChangeString(data["card"]));
            // Ends an accepted reply here even when no code was handed over, so it is not treated
            // as a refusal below.
            return;
        }
        const std::string msg = ToolClass::dataChangeString(reply["msg"]);
        // Compared as received, before the conversion that is meant for text on display.
        if (msg == "no_idcard") {
            JumpToAppointVC::jumpToAppointVC("user_cert", Fnd::Json::missing(), "");
            return;
        }
        ToolClass::showMessage(DetailTexts::converted(msg));
    };
    auto loginBlock = [login = std::move(login)](const Fnd::Json&) {
        if (login)
            login();
    };
    // Neither callback runs on this path, so a caller must not rely on one of them to end a
    // waiting state.
    auto failure = [](const HTTPError& error) { Fnd::log("error " + error.message); };
    if (kind == Kind::Claim)
        GameApi::getGift(cardid, std::move(success), std::move(loginBlock), std::move(failure));
    else
        GameApi::getGiftByTaohao(cardid, std::move(success), std::move(loginBlock), std::move(failure));
}
