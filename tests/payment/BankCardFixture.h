#pragma once

#include "tests/payment/LedgerFixture.h"

#include <memory>

namespace UI {
class ViewController;
}

namespace LedgerTests {

// The bank-card pages against the sandbox: every test ends without an action the sandbox lacks
// and without a shape-only stand-in answer.
class BankCardFixture : public LedgerFixture {
protected:
    BankCardFixture();
    ~BankCardFixture() override;

    // The screen that is on top of the window now (a presented one included).
    std::shared_ptr<UI::ViewController> topScreen() const;
    // The saved-card list of the logged-in user, as the recharge page would have filled it.
    void loadSavedCards();
};

}
