#pragma once

#include "app/TourSteps.h"

#include <vector>

namespace ZenthoApp {

// The tour's steps on the screens of payment/, in the groups that tourSteps() joins.
class PaymentSteps {
public:
    PaymentSteps() = delete;

    // The coin and points ledgers.
    static std::vector<TourStep> ledgers();
    // The PayPal appeal and bank-card quick pay.
    static std::vector<TourStep> paypalAndBankCard();
    // The new-card form, my bank cards and the older coin page.
    static std::vector<TourStep> cardsAndOldCoinPage();
};

}
