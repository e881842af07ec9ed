#pragma once

#include "tests/vip/EditionFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GoodVoucherVC;

namespace UI {
class TableView;
class TableViewCell;
}

namespace CouponCentreTests {

// Midnight UTC+8 of 2024-03-01, the tests' day.
constexpr std::int64_t midnight = 1709222400;

// The edition pages' client (a tab bar over a navigation stack, the sandbox's clock following
// the client's wall clock) with the membership centre's form posts on the sandbox's web host,
// onto which the coupon centre is pushed. Demo users: demo001 (no real name, no membership),
// demo002 (real name, PLUS member, 3000 points), demo003 (real name, no membership, 100 points).
class CouponCentreFixture : public EditionTests::EditionFixture {
protected:
    CouponCentreFixture();

    // Back to the root, a new coupon centre on the zone pushed and its lists loaded at
    // `wallTime`, and the wall clock set to it again once the page has settled.
    void openAt(std::int64_t wallTime, std::int32_t showType);
    // Waits for the network without moving the clock.
    void idle();
    // The row's cell, scrolled into view.
    std::shared_ptr<UI::TableViewCell> rowCell(UI::TableView& table, std::int64_t section, std::int64_t row);
    // Taps the row and waits for the network; the clock stands still.
    void tapRow(UI::TableView& table, std::int64_t section, std::int64_t row);
    // The toasts that tapping the row shows.
    std::vector<std::string> toastsOfTap(UI::TableView& table, std::int64_t section, std::int64_t row);
    std::int64_t points(std::int64_t uid);

    std::shared_ptr<GoodVoucherVC> page;
};

}
