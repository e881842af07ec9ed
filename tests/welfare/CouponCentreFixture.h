#pragma once

#include "sandbox/RecordedRequest.h"
#include "sandbox/Server.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseNavVC;
class GoodVoucherVC;

namespace UI {
class TabBarController;
class TableView;
class TableViewCell;
class Window;
}

namespace CouponCentreTests {

// Midnight UTC+8 of 2024-03-01, the tests' day.
constexpr std::int64_t midnight = 1709222400;

// A client on the virtual clock against the sandbox (its clock following the client's wall
// clock): a key window whose root is a tab bar holding a navigation stack with a plain screen,
// onto which the coupon centre is pushed.
class CouponCentreFixture : public testing::Test {
protected:
    CouponCentreFixture();
    ~CouponCentreFixture() override;

    // demo001: no real name, no membership; demo002: real name, PLUS member, 3000 points;
    // demo003: real name, no membership, 100 points.
    void logIn(const std::string& name, const std::string& password);
    // Back to the root, a new coupon centre on the zone pushed and its lists loaded at
    // `wallTime`, and the wall clock set to it again once the page has settled.
    void openAt(std::int64_t wallTime, std::int32_t showType);
    // Waits for the network without moving the clock.
    void idle();
    // Runs until idle, moving the clock through transitions.
    void settle();
    // The row's cell, scrolled into view.
    std::shared_ptr<UI::TableViewCell> rowCell(UI::TableView& table, std::int64_t section, std::int64_t row);
    // Taps the row and waits for the network; the clock stands still.
    void tapRow(UI::TableView& table, std::int64_t section, std::int64_t row);
    std::vector<Sandbox::RecordedRequest> requests(const std::string& action) const;
    std::vector<std::string> toasts() const;
    void clearToasts();
    std::int64_t points(std::int64_t uid);

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<BaseNavVC> navigation;
    std::shared_ptr<UI::TabBarController> tabs;
    std::shared_ptr<GoodVoucherVC> page;
};

}
