#pragma once

#include "tests/payment/LedgerFixture.h"

#include <memory>
#include <string>
#include <vector>

class IntegralTurntableVC;

namespace WheelTests {

// The lucky wheel's flows: demo001 logged in, the wheel pushed directly onto a navigation
// stack, the sandbox's clock following the client's.
class WheelFixture : public LedgerTests::LedgerFixture {
protected:
    static constexpr std::int64_t uid = 10001;

    // The user's points in the sandbox, and logged in again so that the client holds them.
    void setPoints(int points);
    std::shared_ptr<IntegralTurntableVC> openWheel();
    // Taps the pointer a quarter second on and lets the replies arrive.
    void tapPointer(const IntegralTurntableVC& page);
    // The texts on the open result pop-up (empty when none is open).
    std::vector<std::string> popUpTexts(const IntegralTurntableVC& page) const;
    std::int64_t sandboxPoints();
};

}
