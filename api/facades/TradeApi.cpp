/*
 * Builds and sends the trade requests, each as one action name plus key/value pairs. A call starts
 * in tradeApiCall, which puts in the channel id and user fields; the method then adds its own keys
 * and picks how to send. Most methods end in tradeApiSilent, which posts without the busy
 * indicator and with a login block. The goods list and order page post without a login block, the
 * detail request shows the indicator, and publishing and editing upload pictures. Nothing is kept
 * between calls, so the methods need no order among themselves here.
 */
#include "api/facades/TradeApi.h"

#include "api/facades/FacadeCall.h"
#include "api/request/ApiFunc.h"
#include "platform/foundation/Log.h"

#include <string>
#include <utility>

namespace {

// "api", then the channel id, read afresh at every call; always with the user fields.
FacadeCall tradeApiCall(const char* action)
{
    // The call is a named local because key and withUser change it in place; the finished object
    // is then returned by value, and callers can go on adding keys to it.
    FacadeCall call(action);
    call.key("tgid", Fnd::Str(ApiFunc::gettgid())).withUser();
    return call;
}

// A silent action on the login transport.
void tradeApiSilent(FacadeCall&& call, TradeApi::Success success, TradeApi::Login login, TradeApi::Failure failure)
{
    // Takes the call as an rvalue, so a named call must be handed over with std::move and treated
    // as spent afterwards. The blocks are moved on in the fixed order success, login, failure.
    call.silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

}

void TradeApi::getUserChargedGameList(Success success, Login login, Failure failure)
{
    // No keys beyond the common ones, so the temporary call goes straight to the helper without a
    // named variable.
    tradeApiSilent(tradeApiCall("trade_user_game"), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::getUserChargedGameSubAccountList(const Fnd::Str& gameid, Success success, Login login, Failure failure)
{
    // The usual shape for silent calls with arguments: keep the call in a variable, add the keys
    // in place, then move it into tradeApiSilent. Keys must go in before that move.
    auto call = tradeApiCall("trade_user_xhlist");
    call.key("gameid", gameid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::getTradeCode(const Fnd::Str& gameid, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_get_code");
    call.key("gameid", gameid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::userPublishSellAccountInfo(const Fnd::Str& gameid, const Fnd::Str& xh_username, const Fnd::Str& server_info,
    std::int32_t xh_client, const Fnd::Str& goods_price, const Fnd::Str& goods_title, const Fnd::Str& goods_description,
    const Fnd::Str& code, const Fnd::Str& xh_passwd, const HTTP::Images& imgAry, Success success, Failure failure)
{
    // The wrapper has to be chosen before postImage, since postImage ends the chain and sends. The
    // numeric xh_client goes out as decimal text beside the other texts. "code" is part of
    // publishing only; the edit request below has no such key.
    tradeApiCall("trade_goods_add")
        .key("gameid", gameid)
        .key("xh_username", xh_username)
        .key("server_info", server_info)
        .key("xh_client", xh_client)
        .key("goods_price", goods_price)
        .key("goods_title", goods_title)
        .key("goods_description", goods_description)
        .key("code", code)
        .key("xh_passwd", xh_passwd)
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postImage(imgAry, std::move(success), std::move(failure));
}

void TradeApi::getTradeGoodsList(const Fnd::Str& scene, const Fnd::Str& gameid, const Fnd::Str& orderBy, std::int32_t rm_gid,
    const Fnd::Str& r_time, std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    // The keys are matched by name, so their order here need not follow the parameter list;
    // orderBy travels as "orderby". The paging values are passed on unchecked: page 2 with
    // pagecount 20 sends "2" and "20".
    tradeApiCall("trade_goods_list_v2")
        .key("scene", scene)
        .key("gameid", gameid)
        .key("page", page)
        .key("pagecount", pagecount)
        .key("orderby", orderBy)
        .key("rm_gid", rm_gid)
        .key("r_time", r_time)
        .silent()
        .post(std::move(success), std::move(failure));
}

void TradeApi::getTradeGoodsDetail(std::int32_t gid, const Fnd::Str& type, Success success, Login login, Failure failure)
{
    // Written out as its own chain because tradeApiSilent would call silent(), while this request
    // needs shown(). It still takes a login block like the silent calls.
    tradeApiCall("trade_goods_info")
        .key("gid", gid)
        .key("type", type)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TradeApi::modifyGoodsPrice(std::int32_t gid, const Fnd::Str& price, const Fnd::Str& code, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_modify_goods_price");
    // The new price uses the key "goods_price", the same one as in publishing and editing, so a
    // rename has to cover all three methods.
    call.key("gid", gid).key("goods_price", price).key("code", code);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::offShelfGoods(std::int32_t gid, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_goods_off");
    call.key("gid", gid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::deleteGoodsRecord(std::int32_t gid, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_goods_del");
    call.key("gid", gid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::getTradeGoodsOrderPage(Success success, Failure failure)
{
    // Ends in post instead of tradeApiSilent because the caller gives no login block.
    tradeApiCall("trade_goods_order_page").silent().post(std::move(success), std::move(failure));
}

void TradeApi::userBuyGoods(std::int32_t gid, std::int32_t pay_type, const Fnd::Str& currencyCode, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_goods_order");
    // The two integers cannot be absent, so they are sent in every case: gid 12 and pay_type 3 go
    // out as "12" and "3". Both have the same type, so swapped arguments would still compile.
    call.key("currency_code", currencyCode).key("gid", gid).key("pay_type", pay_type);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::userModifySellAccountInfo(const Fnd::Str& gameid, const Fnd::Str& xh_username, const Fnd::Str& server_info,
    std::int32_t xh_client, const Fnd::Str& goods_price, const Fnd::Str& goods_title, const Fnd::Str& goods_description,
    const HTTP::Images& imgAry, std::int32_t gid, const Fnd::Str& d_pids, const Fnd::Str& xh_passwd, Success success, Failure failure)
{
    // Kept in a variable because the finished request text is needed twice below, for the log and
    // for the upload, which a chain ending in postImage would not give.
    auto call = tradeApiCall("trade_goods_edit");
    // "gid" ties the edit to an existing good; apart from it and "d_pids", the keys are those of
    // publishing without "code". A field added to one of the two requests probably concerns the
    // other as well.
    call.key("gameid", gameid)
        .key("xh_username", xh_username)
        .key("server_info", server_info)
        .key("xh_client", xh_client)
        .key("goods_price", goods_price)
        .key("goods_title", goods_title)
        .key("goods_description", goods_description)
        .key("gid", gid)
        .key("d_pids", d_pids)
        .key("xh_passwd", xh_passwd);
    // The request text is encrypted apart from its head pair.
    std::string text = call.requestText();
    Fnd::logDebug([&] { return "trade_goods_edit request: " + text; });
    // This upload bypasses the builder's own postImage, so the Cleaned wrapper must be put around
    // both blocks by hand. The body is taken from the same text that was logged, so the log
    // matches what is sent.
    HTTP::postImage(FacadeCall::bodyOf(text), imgAry, FacadeCall::wrapSuccess(FacadeCall::Wrapper::Cleaned, std::move(success)),
        FacadeCall::wrapFailure(FacadeCall::Wrapper::Cleaned, std::move(failure)));
}

void TradeApi::deleteGoodsImage(std::int32_t gid, std::int32_t pid, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_goods_pic_del");
    // gid names the good and pid the picture. Both are plain integers, so the compiler does not
    // notice if a caller swaps them.
    call.key("gid", gid).key("pid", pid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::userWithdrawGold(const Fnd::Str& amount, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("user_withdraw_ptb");
    call.key("amount", amount);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::userCancelPay(const Fnd::Str& orderid, Success success, Login login, Failure failure)
{
    // Works on an order, named by its text id, whereas buyerCancelPay names a good by its integer
    // gid and uses another action. The two are not interchangeable.
    auto call = tradeApiCall("trade_pay_cancel");
    call.key("orderid", orderid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::buyerCancelPay(std::int32_t gid, Success success, Login login, Failure failure)
{
    auto call = tradeApiCall("trade_goods_cancel");
    call.key("gid", gid);
    tradeApiSilent(std::move(call), std::move(success), std::move(login), std::move(failure));
}

void TradeApi::checkTradeAccount(Success success, Login login, Failure failure)
{
    tradeApiSilent(tradeApiCall("trade_add_check"), std::move(success), std::move(login), std::move(failure));
}
