#pragma once

#include "platform/services/ServiceStandIn.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Svc {

// The cashier app (the WeChat cashier a pay page launches) as a stand-in. Installed for its
// scheme, it takes the client's launch address "<scheme>://info+<order address>+<client
// scheme>" and answers with its outcome (success unless told otherwise): success pays the order
// by the payment company's notice to the server (PaymentNotice) when the order address names
// "out_trade_no" and "total_amount" and a notice address is set, else on its server (a form
// post of the order address's query fields to its path), and returns code 0; cancel returns -1; failure, or a payment the server refuses, -2. It returns by opening
// "<client scheme>://cashier?code=N" in the application.
class CashierAppStandIn : public ServiceStandIn {
public:
    static constexpr const char* defaultScheme = "zenthocashier";

    explicit CashierAppStandIn(Fnd::Environment&);
    ~CashierAppStandIn() override;

    static CashierAppStandIn& shared();

    // Puts the app on the device for `scheme` (the application then opens it); uninstall takes it off.
    void install(const std::string& scheme = defaultScheme);
    void uninstall();

    struct Launch {
        std::string order;
        std::string returnScheme;
    };
    // The parts of a launch address; nothing when it is not one.
    static std::optional<Launch> parseLaunch(std::string_view address);
    // The return address of a code.
    static std::string returnAddress(const std::string& returnScheme, int code);

private:
    void open(const std::string& address);
    void pay(const Launch& launch);
    void returnToClient(const Launch& launch, int code);

    std::string m_scheme;
    // Expires with the stand-in: a late reply or an open after it is gone does nothing.
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};

}
