/*
 * Plays the part of the cashier app that a launch address opens. install registers a handler with
 * the application; an opened address goes through parseLaunch, and the outcome for that call
 * decides whether pay runs or the client gets a failure code at once. Paths that have a parsed
 * launch end in returnToClient, which opens the client's own scheme with the code.
 */
#include "platform/services/CashierAppStandIn.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/services/PaymentNotice.h"

namespace Svc {

namespace {

constexpr std::string_view cashierAppInfo = "://info+";

}

CashierAppStandIn::CashierAppStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "CashierApp")
{
}

CashierAppStandIn::~CashierAppStandIn() = default;

CashierAppStandIn& CashierAppStandIn::shared() { return Fnd::Environment::current().get<CashierAppStandIn>(); }

void CashierAppStandIn::install(const std::string& scheme)
{
    // Takes an earlier scheme off first, since m_scheme remembers just one and the old handler
    // could not be removed later.
    uninstall();
    m_scheme = scheme;
    // The application keeps the handler, which may outlive this object; the weak pointer is
    // checked before `this` is used.
    std::weak_ptr<int> alive = m_alive;
    environment().get<Fnd::Application>().setAppForScheme(scheme, [this, alive](const std::string& address) {
        if (!alive.expired())
            open(address);
    });
}

void CashierAppStandIn::uninstall()
{
    if (m_scheme.empty())
        return;
    environment().get<Fnd::Application>().setAppForScheme(m_scheme, {});
    m_scheme.clear();
}

std::optional<CashierAppStandIn::Launch> CashierAppStandIn::parseLaunch(std::string_view address)
{
    auto info = address.find(cashierAppInfo);
    auto last = address.rfind('+');
    if (info == std::string_view::npos || last == std::string_view::npos || last < info + cashierAppInfo.size())
        return std::nullopt;
    Launch launch { std::string(address.substr(info + cashierAppInfo.size(), last - info - cashierAppInfo.size())),
        std::string(address.substr(last + 1)) };
    // The return scheme must come back unchanged from schemeOf, as the return address is built
    // from it.
    if (launch.returnScheme.empty() || Fnd::Application::schemeOf(launch.returnScheme + ":") != launch.returnScheme)
        return std::nullopt;
    return launch;
}

std::string CashierAppStandIn::returnAddress(const std::string& returnScheme, int code)
{
    return returnScheme + "://cashier?code=" + std::to_string(code);
}

void CashierAppStandIn::open(const std::string& address)
{
    auto call = record("open", Fnd::Json::object({ { "url", address } }));
    auto launch = parseLaunch(address);
    if (!launch) {
        Fnd::log("cashier app: not a launch address; nothing to pay");
        return;
    }
    answer(call, [this, launch = *launch](const Outcome& outcome) {
        if (outcome.isSuccess())
            pay(launch);
        else
            returnToClient(launch, outcome.isCancel() ? -1 : -2);
    });
}

void CashierAppStandIn::pay(const Launch& launch)
{
    // Only a valid https order is paid; another one returns -2 with no request sent.
    Fnd::Url order = Fnd::Url::parse(launch.order);
    if (!order.isValid() || order.scheme() != "https") {
        returnToClient(launch, -2);
        return;
    }
    // An order address that names its order and amount is paid by the payment company's notice.
    std::weak_ptr<int> alive = m_alive;
    auto notified = [this, alive, launch](bool acknowledged) {
        if (!alive.expired())
            returnToClient(launch, acknowledged ? 0 : -2);
    };
    // When send takes the payment, `notified` returns the code later; otherwise the order is
    // posted as a form below.
    if (PaymentNotice::send(environment(), order.queryValue("out_trade_no").utf8(), order.queryValue("total_amount").utf8(), notified))
        return;
    Fnd::HttpRequest::Fields fields;
    for (const auto& item : order.queryItems())
        fields.emplace_back(Fnd::Url::percentDecode(item.name).utf8(), item.value.isNil() ? std::string() : Fnd::Url::percentDecode(item.value.utf8()).utf8());
    // Cuts the query and fragment, as the fields travel in the body: "/pay?id=7#top" becomes
    // "/pay". Without either, the whole order is the target.
    std::string target = launch.order.substr(0, launch.order.find_first_of("?#"));
    auto request = Fnd::HttpRequest::post(target);
    request.setFormFields(fields);
    environment().get<Fnd::HttpClient>().start(std::move(request), [this, alive, launch](const Fnd::HttpResponse& response) {
        if (alive.expired())
            return;
        // Code 0 needs both a reply and a success status.
        returnToClient(launch, response.hasReply() && response.isSuccessStatus() ? 0 : -2);
    });
}

void CashierAppStandIn::returnToClient(const Launch& launch, int code)
{
    environment().get<Fnd::Application>().handleOpenURL(returnAddress(launch.returnScheme, code), Fnd::Str("cashier app"));
}

}
