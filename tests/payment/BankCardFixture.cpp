/*
 * Gives the bank-card tests an empty saved-card list to start from, a way to fill it from the
 * server, and a traffic check at the end.
 */
#include "tests/payment/BankCardFixture.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "tests/support/RealFlow.h"

namespace LedgerTests {

// The list lives in the shared delegate, so a previous test's cards would still be there.
BankCardFixture::BankCardFixture() { AppDelegate::shared().bankCardList = Fnd::Json::array(); }

BankCardFixture::~BankCardFixture() { TestSupport::expectRealFlow(server); }

std::shared_ptr<UI::ViewController> BankCardFixture::topScreen() const { return ToolClass::getCurrentViewController(); }

void BankCardFixture::loadSavedCards()
{
    UserApi::payorder([](const Fnd::Json& reply) { AppDelegate::shared().bankCardList = reply["data"]["bank_list"]; },
        [](const HTTPError&) { ADD_FAILURE() << "pay_gold_page failed"; });
    settle();
    // Drops the request made here, so tests see only their own.
    server.clearRequests();
}

}
