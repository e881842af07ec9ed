/*
 * Prepares the user's points in the sandbox, opens the wheel page, taps its pointer and reads back
 * what happened. The outcome can be read on two sides: the texts of the result pop-up in the
 * client, and the points column in the sandbox's database for the same uid that setPoints writes.
 */
#include "tests/welfare/wheel/WheelFixture.h"

#include "kernel/base/BaseNavVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "sandbox/Database.h"
#include "welfare/IntegralTurntableVC.h"

#include <functional>

namespace WheelTests {

// The row is written before logIn(), so the login that follows already finds the new points.
void WheelFixture::setPoints(int points)
{
    sql("UPDATE users SET integral = " + std::to_string(points) + " WHERE uid = " + std::to_string(uid));
    logIn();
}

std::shared_ptr<IntegralTurntableVC> WheelFixture::openWheel()
{
    auto page = IntegralTurntableVC::make();
    push(page);
    return page;
}

void WheelFixture::tapPointer(const IntegralTurntableVC& page)
{
    // Past the button's repeated-tap guard.
    driver->advance(0.25);
    EXPECT_TRUE(driver->tap(page.turntableBtn()));
    settle();
}

std::vector<std::string> WheelFixture::popUpTexts(const IntegralTurntableVC& page) const
{
    std::vector<std::string> texts;
    if (!page.recordPopBgView())
        return texts;
    // A std::function because the walk is recursive: a lambda held by auto could not name itself
    // in its own body.
    std::function<void(const UI::View&)> collect = [&](const UI::View& view) {
        if (auto text = TestSupport::Driver::textOf(view); !text.isNil() && !text.isEmpty())
            texts.push_back(text.utf8());
        // A button's title label is its title.
        if (dynamic_cast<const UI::Button*>(&view))
            return;
        for (const auto& subview : view.subviews())
            collect(*subview);
    };
    collect(*page.recordPopBgView());
    return texts;
}

std::int64_t WheelFixture::sandboxPoints()
{
    std::int64_t points = -1;
    server.withDatabase([&](Sandbox::Database& database) {
        points = std::stoll(Sandbox::Database::text(
            database.query("SELECT integral FROM users WHERE uid = ?", { uid }).front(), "integral"));
    });
    return points;
}

}
