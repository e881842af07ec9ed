/*
 * Checks the consent pop-up: its layout in scaled design points, its piecewise construction over
 * run-loop turns, and what its two buttons and the two tappable halves of the consent sentence do.
 * Most tests put it on the navigation's view with show(). The answer is kept in UserDefaults under
 * agreedKey, which consentGiven() reflects, so tests that depend on it set or remove that key
 * before they start.
 */
#include "screenparts/session/AccountFormRows.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/AttributedText.h"
#include "platform/render/FontConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "usercenter/PersonalInfoGuidePopView.h"

#include <string>

namespace LedgerTests {

class ConsentPopUpTest : public LedgerFixture {
protected:
    // Settles before returning, so callers can measure frames, tap buttons and read AppDelegate's
    // popWindowCount at once.
    std::shared_ptr<PersonalInfoGuidePopView> show()
    {
        auto popUp = PersonalInfoGuidePopView::make(UI::Screen::main().bounds());
        navigation->view()->addSubview(popUp);
        settle();
        return popUp;
    }

    // Writes a missing key as "<nil>", so that it can't be mistaken for a stored empty text.
    std::string stored() const
    {
        auto value = Fnd::UserDefaults::standard().stringForKey(PersonalInfoGuidePopView::agreedKey);
        return value.isNil() ? std::string("<nil>") : value.utf8();
    }
};

TEST_F(ConsentPopUpTest, NineLabelsAndTheConsentSentenceWithItsTitlesInBlue)
{
    auto popUp = show();
    // Asserted first because the checks below index into the list: 0 is the opening line, 3 a
    // permission heading, 7 the consent sentence.
    ASSERT_EQ(popUp->labels().size(), 9u);
    EXPECT_EQ(popUp->labels()[0]->text().utf8(), "感谢您信任并使用Zentho游戏产品。");
    EXPECT_EQ(popUp->labels()[3]->text().utf8(), "·存储空间权限");
    const auto& sentence = popUp->labels()[7];
    EXPECT_EQ(sentence->text().utf8(), PersonalInfoGuidePopView::consentSentence);
    ASSERT_TRUE(sentence->attributedText());
    EXPECT_EQ(sentence->attributedText()->attributesAt(0).color, Gfx::Color::rgb(0x222222));
    EXPECT_EQ(sentence->attributedText()->attributesAt(21).color, Gfx::Color::rgb(0x288DFF)); // 《用户协议》
    // The gaps between the lines, in design points: a heading 15 under the text above it, its
    // explanation 6 under it.
    const double gaps[] = { 8, 6, 15, 6, 15, 8, 8, 8 };
    // Design points are drawn for a width of 375. On a screen 414 wide the factor is 1.104 and a
    // gap of 15 becomes 16.56.
    const double scale = UI::Screen::main().width() / 375;
    for (std::size_t i = 1; i < popUp->labels().size(); ++i)
        EXPECT_NEAR(popUp->labels()[i]->frame().minY() - popUp->labels()[i - 1]->frame().maxY(), gaps[i - 1] * scale, 1e-9) << i;
    // Every line: 14 points in from each side of the panel (at the 375-point design width),
    // kern 2, no extra line spacing.
    const double s = UI::Screen::main().width() / 375;
    for (const auto& label : popUp->labels()) {
        SCOPED_TRACE(label->text().utf8());
        EXPECT_DOUBLE_EQ(label->frame().minX(), 14 * s);
        EXPECT_DOUBLE_EQ(label->frame().maxX(), popUp->panel()->bounds().width() - 14 * s);
        ASSERT_TRUE(label->attributedText());
        const auto attributes = label->attributedText()->attributesAt(0);
        // Unlike the margins and gaps, the kern is not multiplied by the scale.
        EXPECT_EQ(attributes.kern, 2.0);
        ASSERT_TRUE(attributes.paragraph);
        EXPECT_EQ(attributes.paragraph->lineSpacing, 0.0);
        // The label is as high as its text needs at its width.
        EXPECT_NEAR(label->frame().height(), label->sizeThatFits({ label->frame().width(), 10000 }).height, 0.5);
    }
    // The halves lie over the sentence.
    EXPECT_EQ(popUp->privacyHalf()->frame().minY(), sentence->frame().minY());
    // The halves share one edge and the right one runs to the panel's side, so there is no strip
    // between them where a tap would miss both.
    EXPECT_EQ(popUp->privacyHalf()->frame().maxX(), popUp->userAgreementHalf()->frame().minX());
    EXPECT_EQ(popUp->userAgreementHalf()->frame().maxX(), popUp->panel()->bounds().width());
    // The two buttons: 126 x 42 points, 16 in from the panel's sides and 20 above its bottom.
    const double PW = popUp->panel()->bounds().width();
    // 62 is the button's height of 42 plus the 20 below it. In the same way 142 further down is
    // the width of 126 plus the 16 at the right side.
    const double buttonTop = popUp->panel()->bounds().height() - 62 * s;
    EXPECT_EQ(popUp->refuseButton()->frame(), Gfx::Rect(16 * s, buttonTop, 126 * s, 42 * s));
    EXPECT_EQ(popUp->agreeButton()->frame(), Gfx::Rect(PW - 142 * s, buttonTop, 126 * s, 42 * s));
}

// Made over turns of the loop, a piece a turn (the turn of the font set-up, the panel, each of
// the nine labels, the buttons), it is the pop-up make() makes, handed over whole and once.
TEST_F(ConsentPopUpTest, MadeOverTurnsAPieceATurnItIsHandedOverWhole)
{
    // Runs the font set-up to its end first. Otherwise the number of turns counted below would
    // depend on how much of it earlier tests had already done.
    while (Gfx::FontConfig::setUpStep()) { }
    // The reference for every comparison below, made in one go with the same bounds.
    auto whole = PersonalInfoGuidePopView::make(UI::Screen::main().bounds());
    settle();
    // A list and not a single pointer, so that a second hand-over would show up as a second entry
    // after settling.
    std::vector<std::shared_ptr<PersonalInfoGuidePopView>> made;
    PersonalInfoGuidePopView::makeOverTurns(UI::Screen::main().bounds(), [&](auto popUp) { made.push_back(popUp); });
    int turns = 0;
    // The limit turns a pop-up that is never handed over into a failed check instead of an endless
    // loop.
    while (made.empty() && turns < 100) {
        Fnd::RunLoop::main().runOnce();
        ++turns;
    }
    // One turn for the fonts, one for the panel, nine for the labels and one for the buttons: 1 +
    // 1 + 9 + 1 = 12.
    EXPECT_EQ(turns, 12);
    settle();
    ASSERT_EQ(made.size(), 1u);
    const auto& popUp = made.front();
    // It is handed over without a parent; putting it on screen is left to the callback.
    EXPECT_FALSE(popUp->superview());
    EXPECT_EQ(popUp->frame(), whole->frame());
    EXPECT_EQ(popUp->panel()->frame(), whole->panel()->frame());
    ASSERT_EQ(popUp->labels().size(), whole->labels().size());
    for (std::size_t i = 0; i < whole->labels().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(popUp->labels()[i]->text().utf8(), whole->labels()[i]->text().utf8());
        EXPECT_EQ(popUp->labels()[i]->frame(), whole->labels()[i]->frame());
    }
    // Pointers to the four accessors, so each can be called on both pop-ups and the frames
    // compared in pairs.
    for (auto button : { &PersonalInfoGuidePopView::agreeButton, &PersonalInfoGuidePopView::refuseButton,
             &PersonalInfoGuidePopView::privacyHalf, &PersonalInfoGuidePopView::userAgreementHalf }) {
        ASSERT_TRUE(((*popUp).*button)());
        EXPECT_EQ(((*popUp).*button)()->frame(), ((*whole).*button)()->frame());
    }
    // Catches a view that was added twice or left out, which the named parts above would not show.
    EXPECT_EQ(popUp->panel()->subviews().size(), whole->panel()->subviews().size());
}

TEST_F(ConsentPopUpTest, AgreeingStoresTheConsentOnceAndClosesTheCountedPopUp)
{
    // Two states that must both count as no consent: "" stands for removing the key, and "(null)"
    // is stored as that literal text.
    for (const char* before : { "", "(null)" }) {
        SCOPED_TRACE(before);
        if (*before)
            Fnd::UserDefaults::standard().setString(PersonalInfoGuidePopView::agreedKey, Fnd::Str(before));
        else
            Fnd::UserDefaults::standard().removeObjectForKey(PersonalInfoGuidePopView::agreedKey);
        EXPECT_FALSE(PersonalInfoGuidePopView::consentGiven());
        auto popUp = show();
        // Expecting exactly 1 in the second round as well relies on the first pop-up having taken
        // itself off the count when it closed.
        EXPECT_EQ(AppDelegate::shared().popWindowCount, 1);
        ASSERT_TRUE(driver->tap(popUp->agreeButton()));
        settle();
        EXPECT_EQ(stored(), "1");
        EXPECT_TRUE(PersonalInfoGuidePopView::consentGiven());
        EXPECT_FALSE(popUp->superview());
        EXPECT_EQ(AppDelegate::shared().popWindowCount, 0);
    }
}

TEST_F(ConsentPopUpTest, RefusingCallsTheExitHookAndStoresNothing)
{
    // Removed first, so that "<nil>" at the end can only mean that refusing stored nothing.
    Fnd::UserDefaults::standard().removeObjectForKey(PersonalInfoGuidePopView::agreedKey);
    auto popUp = show();
    std::vector<int> exits;
    // The handler records the status in place of ending the process, so the test can go on. One
    // entry of 0 means that exit was asked for exactly once.
    Fnd::Application::shared().setExitHandler([&](int status) { exits.push_back(status); });
    ASSERT_TRUE(driver->tap(popUp->refuseButton()));
    settle();
    EXPECT_EQ(exits, std::vector<int> { 0 });
    EXPECT_EQ(stored(), "<nil>");
    EXPECT_FALSE(PersonalInfoGuidePopView::consentGiven());
}

TEST_F(ConsentPopUpTest, TheLeftHalfOpensThePrivacyPolicyAndTheRightHalfTheUserAgreement)
{
    auto popUp = show();
    // The sentence's frame is in the panel's coordinates, like the x values of the cases.
    const auto sentence = popUp->labels()[7]->frame();
    const double panelWidth = popUp->panel()->bounds().width();
    struct Case {
        double x; // in the panel
        const char* path;
    };
    // Four points to either side of the panel's middle, where the halves meet. In a panel 300 wide
    // the taps fall at 146 and 154, so a slightly shifted edge would open the wrong page.
    for (const Case& c : { Case { panelWidth / 2 - 4, AccountFormRows::privacyAgreementPath },
             Case { panelWidth / 2 + 4, AccountFormRows::userAgreementPath } }) {
        SCOPED_TRACE(c.path);
        // The tap is given in screen coordinates, hence the conversion from the panel; 4 below the
        // top of the sentence keeps it inside the halves.
        const auto point = popUp->panel()->convertPointTo({ c.x, sentence.minY() + 4 }, nullptr);
        driver->tapAt(point);
        settle();
        auto web = std::dynamic_pointer_cast<QJWebVC>(driver->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webURL.utf8(), AccountFormRows::agreementURL(c.path));
        EXPECT_EQ(web->backFlag.utf8(), "1");
        // Closes the web page so that the second case starts from the pop-up again, on the same
        // instance.
        web->back();
        settle();
        // The pop-up still waits underneath.
        EXPECT_TRUE(popUp->superview());
        EXPECT_FALSE(std::dynamic_pointer_cast<QJWebVC>(driver->topViewController()));
    }
    TestSupport::expectRealFlow(server);
}

}
