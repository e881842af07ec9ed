/*
 * Drives two screens with fixed content, pushed over the fixture's home screen. The guide is
 * tapped outside its closing area, scrolled to its end and closed; the agreement must load from a
 * file address. Both tests settle after the push, so they read a finished layout.
 */
#include "screenparts/screens/GameGuideVC.h"
#include "screenparts/screens/ServiceClauseVC.h"
#include "kernel/texts/LanguageManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "tests/screenparts/web/WebScreenFixture.h"

namespace WebScreenTests {

class StaticPagesTest : public WebScreenFixture { };

TEST_F(StaticPagesTest, OnlyTheGuidePicturesBottomClosesIt)
{
    auto guide = GameGuideVC::make();
    navigation->pushViewController(guide, false);
    settle();
    EXPECT_EQ(guide->title(), LanguageManage::shared().homeTextData->at(32));
    // Scaled to the screen's width: 375 * 2964 / 750 = 1482 points.
    double pictureHeight = 375.0 * 2964 / 750;
    EXPECT_EQ(guide->scrollView()->contentSize().height, pictureHeight);
    // The picture fills the content from its top.
    auto picture = guide->closeButton()->superview();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), Gfx::Rect(0, 0, 375, pictureHeight));

    // A tap on the picture above the bottom 100 points does nothing.
    driver->tapAt({ 187, 300 });
    settle();
    EXPECT_EQ(navigation->topViewController(), guide);

    // 1482 - 724 = 758, the offset that brings the content's end into a 724-point view, where the
    // button can be tapped.
    guide->scrollView()->setContentOffset({ 0, pictureHeight - (812 - 88) });
    settle();
    ASSERT_TRUE(driver->tap(guide->closeButton()));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(StaticPagesTest, TheAgreementComesFromTheResourceFile)
{
    // Over a screen that hid the navigation bar, the agreement shows it again.
    navigation->setNavigationBarHidden(true, false);
    auto clause = ServiceClauseVC::make();
    navigation->pushViewController(clause, false);
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(clause->title(), LanguageManage::shared().loginTextData->at(29));
    EXPECT_EQ(clause->web()->frame(), Gfx::Rect(0, 88, 375, 812 - 88));
    ASSERT_TRUE(TestSupport::waitForPage(*clause->web()));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return clause->web()->title() == "用户协议"; }));
    // Searching from position 0, rfind can match only at the start, so this is a prefix test.
    EXPECT_EQ(clause->web()->url().utf8().rfind("file://", 0), 0u);
}

}
