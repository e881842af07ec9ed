/*
 * Pins the geometry and colours of the rows built by AccountFormRows: icon rows, caption rows, and
 * the agreement line with its tick and three links. The fixture sets a screen 414 points wide
 * before each test; at the design width of 375 the scale factor would be 1, and scaled and fixed
 * lengths could not be told apart. Icon, separator and caption are found by their position among
 * the subviews, so changing the order in which a row adds them breaks these tests.
 */
#include "screenparts/session/AccountFormRows.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace AccountFormRowsTests {

// On a 414-point-wide screen, so that scaled and fixed rows differ.
class AccountFormRowsTest : public testing::Test {
protected:
    AccountFormRowsTest()
    {
        // Members are constructed before this body runs, so the test environment is in place when
        // its device profile is changed.
        Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(414, 896, 2);
    }
    TestSupport::TestEnvironment environment;
};

TEST_F(AccountFormRowsTest, IconRowsAreScaledOnlyWhereAsked)
{
    // The factor is 1.104, so the scaled row is 55.2 high, with an icon 24.288 wide at x 13.248.
    const double k = 414.0 / 375.0;
    struct Case {
        bool scaled;
        double height, iconX, iconSide;
    };
    const Case cases[] = {
        { false, 50, 12, 22 },
        { true, 50 * k, 12 * k, 22 * k },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.scaled ? "scaled" : "fixed");
        auto row = AccountFormRows::createView("手机号", "bt_login_phone", 50, test.scaled);
        EXPECT_EQ(row->frame(), (Gfx::Rect { 0, 0, 414, test.height }));
        EXPECT_EQ(row->backgroundColor(), Gfx::Color::whiteColor());
        ASSERT_EQ(row->subviews().size(), 2u);
        auto icon = std::dynamic_pointer_cast<UI::ImageView>(row->subviews()[0]);
        ASSERT_TRUE(icon);
        EXPECT_DOUBLE_EQ(icon->frame().x(), test.iconX);
        EXPECT_DOUBLE_EQ(icon->frame().width(), test.iconSide);
        // Compares the middles, so the icon's own height does not enter into the check.
        EXPECT_DOUBLE_EQ(icon->frame().y() + icon->frame().height() / 2, test.height / 2);
        auto line = row->subviews()[1];
        // Half a point thick but starting a whole point above the bottom edge: at y 49 in the
        // fixed row of 50.
        EXPECT_EQ(line->frame(), (Gfx::Rect { 0, test.height - 1, 414, 0.5 }));
        EXPECT_EQ(line->backgroundColor(), Gfx::Color::rgb(0xEEEEEE));
        // The caption is not shown.
        EXPECT_FALSE(std::dynamic_pointer_cast<UI::Label>(row->subviews()[0]));
    }
}

TEST_F(AccountFormRowsTest, CaptionRowsTakeTheirScreensStyle)
{
    struct Case {
        const char* screen;
        AccountFormRows::CaptionRowStyle style;
        Gfx::TextAlignment alignment;
    };
    // Background, caption width and alignment vary by screen; row size, corner radius and text
    // colour are the same for the three styles.
    const Case cases[] = {
        { "reset", { Gfx::Color::whiteColor(), 40, AccountFormRows::CaptionAlignment::Right }, Gfx::TextAlignment::Right },
        { "change", { Gfx::Color::rgb(0xF2F2F2), 70, AccountFormRows::CaptionAlignment::Centre }, Gfx::TextAlignment::Center },
        { "bind", { Gfx::Color::rgb(0xF2F2F2), 50, AccountFormRows::CaptionAlignment::Right }, Gfx::TextAlignment::Right },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.screen);
        auto row = AccountFormRows::createView("手机号", test.style);
        EXPECT_EQ(row->frame(), (Gfx::Rect { 0, 0, 414, 40 }));
        EXPECT_EQ(row->backgroundColor(), test.style.background);
        EXPECT_EQ(row->layer().cornerRadius(), 3);
        auto label = std::dynamic_pointer_cast<UI::Label>(row->subviews().at(0));
        ASSERT_TRUE(label);
        // The caption keeps its inset of 5 and its given width unscaled, even on the wider screen.
        EXPECT_EQ(label->frame(), (Gfx::Rect { 5, 0, test.style.labelWidth, 40 }));
        EXPECT_EQ(label->text(), "手机号");
        EXPECT_EQ(label->textAlignment(), test.alignment);
        EXPECT_EQ(label->textColor(), Gfx::Color::rgb(0x333333));
    }
}

TEST_F(AccountFormRowsTest, AgreementLineLaysOutFourControlsAndColoursTheLinks)
{
    auto parent = UI::View::make({ 0, 0, 414, 896 });
    auto line = AccountFormRows::addAgreementLine(*parent, { 16, 800 }, false, AccountFormRows::AgreementActions {});
    // The registration screens' line: the tick and the height in points, the gap and the
    // link widths scaled to the screen.
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    // If fitted() returned its argument unchanged, the positions below would also match an
    // unscaled layout and prove nothing about scaling.
    ASSERT_NE(fit(134), 134.0) << "the fixture's screen is not 375 wide";
    EXPECT_EQ(line.tickBtn->frame(), (Gfx::Rect { 16, 800, 20, 20 }));
    // 36 is the right edge of the tick, 16 + 20. The scaled gap of 4 separates the tick from the
    // first link only; each later link starts where the one before it ends.
    double x = 36 + fit(4);
    EXPECT_EQ(line.userLink->frame(), (Gfx::Rect { x, 800, fit(134), 20 }));
    x += fit(134);
    EXPECT_EQ(line.privacyLink->frame(), (Gfx::Rect { x, 800, fit(94), 20 }));
    x += fit(94);
    EXPECT_EQ(line.serviceLink->frame(), (Gfx::Rect { x, 800, fit(100), 20 }));
    EXPECT_FALSE(line.tickBtn->isSelected());

    // "已同意平台用户协议、": 0-2 and 9 grey, 3-8 blue.
    auto title = line.userLink->attributedTitleForState(UI::ControlStateNormal);
    ASSERT_TRUE(title);
    // Colours are stored per run of characters, so the lookup searches for the run that contains
    // the index, its end being exclusive. An index outside the runs gives an empty optional, which
    // equals no colour.
    auto colourAt = [&](std::size_t index) {
        for (const auto& run : title->runs()) {
            if (index >= run.range.location && index < run.range.end())
                return run.attributes.color;
        }
        return std::optional<Gfx::Color>();
    };
    // Indices 2 and 9 lie just outside the coloured link, and 3 and 8 are its first and last
    // characters, so a range that is off by one shows up.
    for (std::size_t i : { 0u, 2u, 9u })
        EXPECT_EQ(colourAt(i), Gfx::Color::rgb(0x999999)) << i;
    for (std::size_t i : { 3u, 8u })
        EXPECT_EQ(colourAt(i), Gfx::Color::rgb(0x288DFF)) << i;
}

}
