/*
 * Plays the payment client without a real one: a call is recorded with its arguments, then
 * answered from a configured outcome that resultFor turns into a result dictionary. A successful
 * order payment takes a detour, in which the order number and amount read by orderOf go to
 * PaymentNotice before the app's callback runs. Web addresses are taken over or declined by host,
 * and just those taken over get an answer.
 */
#include "platform/services/AlipayStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Url.h"
#include "platform/services/PaymentNotice.h"

#include <algorithm>
#include <cctype>

namespace Svc {

AlipayClient& AlipayClient::shared()
{
    return AlipayStandIn::shared();
}

AlipayStandIn::AlipayStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "Alipay")
{
}

AlipayStandIn& AlipayStandIn::shared()
{
    return Fnd::Environment::current().get<AlipayStandIn>();
}

Fnd::Json AlipayStandIn::resultFor(const Outcome& outcome)
{
    Fnd::Json result = Fnd::Json::object();
    switch (outcome.kind) {
    case Outcome::Kind::Success:
        result.set("resultStatus", paidStatus);
        break;
    case Outcome::Kind::Cancel:
        result.set("resultStatus", cancelledStatus);
        break;
    case Outcome::Kind::Failure:
        // A failure with code 6002 reports "6002"; code 0 stands for no particular code and
        // reports failedStatus.
        result.set("resultStatus", outcome.code ? std::to_string(outcome.code) : std::string(failedStatus));
        break;
    }
    result.set("memo", outcome.message);
    // The key is present in each result, as empty text when the outcome has none.
    result.set("result", outcome.data["result"].isText() ? outcome.data["result"].text() : std::string());
    return result;
}

// Walks the "&"-separated parts up to the first "biz_content=". In "a=1&biz_content={...}" the
// first part is skipped and the second is parsed. That part decides: if either field is absent or
// not text, such as a numeric amount, nothing is returned.
std::optional<AlipayStandIn::PaidOrder> AlipayStandIn::orderOf(const std::string& orderString)
{
    constexpr std::string_view name = "biz_content=";
    std::string_view rest = orderString;
    while (!rest.empty()) {
        const auto end = rest.find('&');
        const std::string_view piece = rest.substr(0, end);
        // Without a further "&" the rest becomes empty, which ends the loop after this part.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!piece.starts_with(name))
            continue;
        const std::string_view value = piece.substr(name.size());
        const Fnd::Str decoded = Fnd::Url::percentDecode(value);
        // When percent-decoding gives nil, the value is parsed as it stands.
        const Fnd::Json content = Fnd::Json::parse(decoded.isNil() ? std::string(value) : decoded.utf8());
        if (!content["out_trade_no"].isText() || !content["total_amount"].isText())
            return std::nullopt;
        return PaidOrder { content["out_trade_no"].text(), content["total_amount"].text() };
    }
    return std::nullopt;
}

void AlipayStandIn::payOrder(const std::string& orderString, const std::string& fromScheme, ResultBlock callback)
{
    auto call = record("payOrder", Fnd::Json::object({ { "orderString", orderString }, { "fromScheme", fromScheme } }));
    // A paid order is first told to the server, as Alipay's notice would; the app then returns.
    answer(call, [&environment = environment(), order = orderOf(orderString), callback = std::move(callback)](const Outcome& outcome) {
        if (!callback)
            return;
        Fnd::Json result = resultFor(outcome);
        // When send returns true, the callback is left to its completion, which ignores the flag
        // it gets. Otherwise, or when the string named no order, the callback runs directly below,
        // so it is not called twice.
        if (outcome.isSuccess() && order && PaymentNotice::send(environment, order->order, order->amount, [callback, result](bool) { callback(result); }))
            return;
        callback(result);
    });
}

void AlipayStandIn::processOrderWithPaymentResult(const std::string& url, ResultBlock callback)
{
    auto call = record("processOrderWithPaymentResult", Fnd::Json::object({ { "url", url } }));
    answer(call, [callback = std::move(callback)](const Outcome& outcome) {
        if (callback)
            callback(resultFor(outcome));
    });
}

bool AlipayStandIn::payInterceptorWithUrl(const std::string& url, const std::string& fromScheme, ResultBlock callback)
{
    std::string host = Fnd::Url::parse(url).host();
    // Host names ignore case, so the host is lowered before comparing; the intercepted hosts are
    // compared as given and need to be lower case. The unsigned char parameter keeps tolower
    // defined for bytes above 127.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool takes = std::any_of(m_interceptedHosts.begin(), m_interceptedHosts.end(), [&](const std::string& suffix) {
        // The added dot makes the match end at a label: "m.alipay.com" matches "alipay.com", but
        // "notalipay.com" does not.
        return host == suffix || (host.size() > suffix.size() && host.ends_with("." + suffix));
    });
    auto call = record("payInterceptorWithUrl",
        Fnd::Json::object({ { "url", url }, { "fromScheme", fromScheme }, { "intercepted", takes } }));
    // The offer is already recorded with "intercepted" false; the callback is dropped uncalled.
    if (!takes)
        return false;
    answer(call, [callback = std::move(callback)](const Outcome& outcome) {
        if (!callback)
            return;
        Fnd::Json result = resultFor(outcome);
        // Renames the status to "resultCode" and gives success as the text "1" or "0", not as a
        // boolean.
        Fnd::Json answerValue = Fnd::Json::object({
            { "resultCode", result["resultStatus"] },
            { "isProcessUrlPay", outcome.isSuccess() ? "1" : "0" },
            { "returnUrl", outcome.data["returnUrl"].isText() ? outcome.data["returnUrl"].text() : std::string() },
        });
        callback(answerValue);
    });
    return true;
}

}
