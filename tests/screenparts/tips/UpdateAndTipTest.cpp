/*
 * Puts the update prompt, the tip card, the hide sheet and three small button and badge widgets on
 * a 375 x 812 screen and checks their frames, taps, colours and texts. The fixture shows a widget
 * under a fresh root screen and settles, after which the driver finds views by text and taps them
 * or renders the window. Expected heights that depend on text are measured with ToolClass, so they
 * follow the font in use. The last test repeats the text checks in simplified and traditional
 * script.
 */
#include "kernel/base/BaseNavVC.h"
#include "screenparts/views/CheckAllBtn.h"
#include "screenparts/views/QJGradientButton.h"
#include "screenparts/views/QJGradientView.h"
#include "screenparts/tips/QJTipView.h"
#include "screenparts/balls/SuspendedHiddenView.h"
#include "home/popups/UpdateView.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenRenderer.h"
#include "tests/support/ScreensFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace UpdateAndTipTests {

// The expected frames below are computed from these two numbers, so they have to match the bounds
// of the fixture's window.
constexpr double W = 375;
constexpr double H = 812;

class WidgetsFixture : public ScreensTests::ScreensFixture {
protected:
    std::shared_ptr<UI::ViewController> showScreen()
    {
        auto screen = UI::ViewController::make();
        setRoot(screen);
        return screen;
    }
    std::shared_ptr<UpdateView> showUpdate(std::vector<std::string> notes, int force)
    {
        auto screen = showScreen();
        auto prompt = UpdateView::make(screen->view()->bounds(), std::move(notes), force);
        prompt->setUpdateRightNow([this] { ++updates; });
        screen->view()->addSubview(prompt);
        settle();
        return prompt;
    }
    std::vector<std::shared_ptr<UI::Button>> buttonsIn(const std::shared_ptr<UI::View>& view)
    {
        std::vector<std::shared_ptr<UI::Button>> buttons;
        // The search runs over the whole tree, hence the descendant test that keeps out buttons
        // outside the given view. The class test is what makes the static cast below valid.
        // Callers index the result and rely on the leftmost button coming first.
        for (auto& found : driver->findAll([&](UI::View& candidate) { return candidate.isKindOfClassNamed("UIButton") && candidate.isDescendantOfView(view.get()); }))
            buttons.push_back(std::static_pointer_cast<UI::Button>(found));
        return buttons;
    }
    static double paragraphHeight(const std::string& text, double fontSize, double width, double spacing)
    {
        return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(fontSize), width, 0, spacing).height;
    }

    int updates { 0 };
};

TEST_F(WidgetsFixture, UpdateBoxHeightFollowsTheNotes)
{
    auto two = showUpdate({ "版本：2.0", "大小：50M" }, 0);
    // With two notes the top is (812 - 200) / 2 = 306 and the width 375 - 40 = 335.
    EXPECT_EQ(two->box()->frame(), (Gfx::Rect { 20, (H - 200) / 2, W - 40, 210 }));
    EXPECT_TRUE(driver->viewWithText("版本：2.0"));
    EXPECT_TRUE(driver->viewWithText("大小：50M"));

    std::vector<std::string> notes = { "版本：2.1", "大小：52M", "修复了若干问题", "新增签到功能，每日可领取金币奖励，连续签到奖励更多" };
    auto four = showUpdate(notes, 0);
    double sum = paragraphHeight(notes[2], 14, W - 60, 0) + paragraphHeight(notes[3], 14, W - 60, 0);
    // Only the notes after the first two add to the height; version and size are already covered
    // by the fixed 210 seen in the two-note box.
    EXPECT_DOUBLE_EQ(four->box()->frame().height(), sum + 20 + 210);
    // The top follows the number of notes, not their measured height: 4 * 20 + 160 = 240 gives
    // 286, just as 2 * 20 + 160 gave the 200 used above.
    EXPECT_DOUBLE_EQ(four->box()->frame().y(), (H - (4 * 20 + 160)) / 2);
    auto first = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText(notes[2]));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().y(), 47 + 20);
}

TEST_F(WidgetsFixture, ForcedPromptOffersOnlyUpdateAndStays)
{
    auto prompt = showUpdate({ "a", "b" }, 1);
    auto buttons = buttonsIn(prompt);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->frame(), (Gfx::Rect { 30, 152.5, W - 40 - 60, 40 }));
    ASSERT_TRUE(driver->tapText("立即更新"));
    // The second tap, 0.3 seconds later, must reach the callback again, which shows that a forced
    // prompt stays usable after an update was started.
    driver->advance(0.3);
    ASSERT_TRUE(driver->tapText("立即更新"));
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(prompt->superview());
}

TEST_F(WidgetsFixture, OptionalPromptCancelsAndUpdateLeavesItOpen)
{
    auto prompt = showUpdate({ "a", "b" }, 0);
    auto buttons = buttonsIn(prompt);
    ASSERT_EQ(buttons.size(), 2u);
    // The 80 is made up of margins of 30 on both sides and a gap of 20, so each button is (335 -
    // 80) / 2 = 127.5 wide and the second starts at 177.5.
    double width = (W - 40 - 80) / 2;
    EXPECT_EQ(buttons[0]->frame(), (Gfx::Rect { 30, 152.5, width, 40 }));
    EXPECT_EQ(buttons[1]->frame(), (Gfx::Rect { 50 + width, 152.5, width, 40 }));
    ASSERT_TRUE(driver->tapText("立即更新"));
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(prompt->superview());
    ASSERT_TRUE(driver->tapText("取消"));
    EXPECT_FALSE(prompt->superview());

    // Without a block the update button does nothing.
    auto bare = UpdateView::make({ 0, 0, W, H }, {}, 0);
    // The prompt was never shown and has neither callback nor notes, so the method is called
    // directly; getting past this line is the whole check.
    bare->updateNow();
}

TEST_F(WidgetsFixture, TipHeightFollowsItsParagraphs)
{
    auto screen = showScreen();
    auto empty = QJTipView::make(screen->view()->bounds(), {}, "任务说明", "no_such_picture");
    // Without paragraphs only the top 60 and the bottom 60 remain, which gives 120 and a top of
    // (812 - 120) / 2 = 346.
    EXPECT_EQ(empty->backView->frame(), (Gfx::Rect { 20, (H - 120) / 2, W - 40, 120 }));
    EXPECT_EQ(empty->titleStr, "  任务说明");
    EXPECT_EQ(empty->backView->layer().cornerRadius(), 5) << "a white card with rounded corners of 5";
    EXPECT_TRUE(empty->backView->clipsToBounds());

    std::string text = "完成每日任务可领取金币，金币可在商城兑换代金券";
    auto tip = QJTipView::make(screen->view()->bounds(), { text }, "任务说明", "no_such_picture");
    double g = paragraphHeight(text, 13, W - 40 - 25, 2);
    // A paragraph adds its measured height and 5 of spacing between the two 60-point ends. It is
    // measured at 375 - 40 - 25 = 310 wide with a line spacing of 2.
    EXPECT_DOUBLE_EQ(tip->backView->frame().height(), 60 + g + 5 + 60);
    auto paragraph = tip->viewWithTag(100);
    ASSERT_TRUE(paragraph);
    EXPECT_DOUBLE_EQ(paragraph->frame().y(), 60);

    // A paragraph of several lines is drawn within the height it was measured at.
    std::string lines = text + text + text;
    auto tall = QJTipView::make(screen->view()->bounds(), { lines }, "任务说明", "no_such_picture");
    auto tallParagraph = std::static_pointer_cast<UI::Label>(tall->viewWithTag(100));
    ASSERT_TRUE(tallParagraph);
    // More than two font sizes high proves that the text really wrapped, without which the next
    // check would say little. That check asks for the natural height with practically no limit and
    // allows 0.01 for rounding.
    EXPECT_GT(tallParagraph->frame().height(), 2 * 13);
    EXPECT_LE(tallParagraph->sizeThatFits({ tallParagraph->frame().width(), 1e6 }).height, tallParagraph->frame().height() + 0.01);

    // Index 0 addresses the label tagged 100. The text is changed in that same view, which is why
    // the pointer fetched earlier shows it.
    tip->setLabel(0, Gfx::AttributedText("改过的说明"));
    EXPECT_EQ(std::static_pointer_cast<UI::Label>(paragraph)->text().utf8(), "改过的说明");
}

TEST_F(WidgetsFixture, TipBlocksSwipeBackUntilClosedByEitherButton)
{
    // The tip looks at the navigation controller of the window's root screen.
    auto first = UI::ViewController::make();
    auto navigation = BaseNavVC::make(first);
    setRoot(navigation);
    // A second screen is pushed so that there is something to swipe back to; the gesture has to be
    // enabled before the tip appears, or its being disabled would prove nothing.
    navigation->pushViewController(UI::ViewController::make(), false);
    settle();
    auto swipe = navigation->interactivePopGestureRecognizer();
    ASSERT_TRUE(swipe->isEnabled());

    int oks = 0;
    auto tip = QJTipView::make(window->bounds(), { "说明" }, "标题", "");
    tip->setOkClick([&] { ++oks; });
    window->addSubview(tip);
    settle();
    EXPECT_FALSE(swipe->isEnabled());
    ASSERT_TRUE(driver->tapText("前往参与"));
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(tip->superview());
    EXPECT_TRUE(swipe->isEnabled());

    auto closeOnly = QJTipView::make(window->bounds(), { "说明" }, "标题", "");
    // After setClose the close button spans the card's full width of 335, and the action button
    // and the dividing line are no longer shown.
    closeOnly->setClose();
    window->addSubview(closeOnly);
    settle();
    EXPECT_EQ(closeOnly->closeBtn->frame(), (Gfx::Rect { 0, 0, W - 40, 40 }));
    EXPECT_FALSE(driver->viewWithText("前往参与"));
    EXPECT_FALSE(driver->isVisible(*closeOnly->line));
    ASSERT_TRUE(driver->tapText("关闭"));
    EXPECT_FALSE(closeOnly->superview());
    EXPECT_TRUE(swipe->isEnabled());
    EXPECT_EQ(oks, 1);
}

TEST_F(WidgetsFixture, GradientRunsDiagonallyAndKeepsItsFirstSize)
{
    auto screen = showScreen();
    auto button = QJGradientButton::make({ 0, 100, 100, 40 });
    auto badge = QJGradientView::make({ 0, 200, 100, 40 });
    screen->view()->addSubview(button);
    screen->view()->addSubview(badge);
    settle();
    // At scale 1 a pixel is a point, so the samples below can use view coordinates. They lie one
    // pixel inside the box to stay off its edges.
    auto bitmap = driver->render(1);
    for (double top : { 100.0, 200.0 }) {
        auto topLeft = bitmap.rgba(1, static_cast<int>(top) + 1);
        auto bottomRight = bitmap.rgba(98, static_cast<int>(top) + 38);
        // 0x00D4FF at the top left, 0x0086FF at the bottom right.
        EXPECT_LT(topLeft.r, 10);
        EXPECT_NEAR(topLeft.g, 0xD4, 12);
        EXPECT_GT(topLeft.b, 245);
        EXPECT_NEAR(bottomRight.g, 0x86, 12);
        EXPECT_GT(bottomRight.b, 245);
        // Colour lines stand square to the corner-to-corner axis of the 100 x 40 box, so the top
        // right corner lies 10000 / 11600 of the way along it.
        auto topRight = bitmap.rgba(98, static_cast<int>(top) + 1);
        // The fraction is 100² / (100² + 40²), about 0.862, so green falls from 212 towards 134
        // and is about 145 here.
        EXPECT_NEAR(topRight.g, 0xD4 + (0x86 - 0xD4) * 10000.0 / 11600, 6);
    }

    // Resizing the button leaves the gradient and the title at the size given to make, so a
    // different size needs a new button.
    button->setFrame({ 0, 100, 200, 80 });
    EXPECT_EQ(button->gradient->frame(), (Gfx::Rect { 0, 0, 100, 40 }));
    EXPECT_EQ(button->titleLab->frame(), (Gfx::Rect { 0, 0, 100, 40 }));
}

TEST_F(WidgetsFixture, CheckAllButtonPlacesItsArrow)
{
    auto button = CheckAllBtn::make({ 0, 0, 120, 30 });
    // The arrow is centred vertically: (30 - 16) / 2 = 7.
    EXPECT_EQ(button->arrImg()->frame(), (Gfx::Rect { 90, 7, 16, 16 }));
    EXPECT_EQ(button->titleColorForState(UI::ControlStateNormal), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(button->titleEdgeInsets(), (Gfx::EdgeInsets { 0, 0, 0, 40 }));
}

// The texts of the prompt, tip and sheet in both scripts, written as PNGs for review.
TEST_F(WidgetsFixture, ScreensShowTheirTextsInBothScripts)
{
    for (bool traditional : { false, true }) {
        // The stored choice has to be written before setLanguage, and both before a widget is
        // built, since the widgets are expected to show the texts of the language in force.
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, traditional ? "zh-Hant" : "zh-Hans");
        LanguageManage::shared().setLanguage();
        std::string suffix = traditional ? "traditional" : "simplified";
        auto expectShown = [&](const std::string& simplified, const std::string& what) {
            std::string shown = traditional ? ZMChineseConvert::sharedConvertSimplifiedToTraditional(simplified).utf8() : simplified;
            EXPECT_TRUE(driver->viewWithText(shown)) << suffix << ": " << what << " " << shown;
            return shown;
        };

        auto update = showUpdate({ "a", "b" }, 0);
        auto cancel = expectShown("取消", "cancel");
        expectShown("有新版本更新啦！", "headline");
        // Ties the label to position 9 of the search table, and further down the close label to
        // position 38 of the recharge table, so reordering either table breaks these texts.
        EXPECT_EQ(cancel, (*LanguageManage::shared().searchTextData)[9]);
        EXPECT_TRUE(UI::ScreenRenderer::writePng(*window, environment.root() / ("update-" + suffix + ".png"), 1));

        auto screen = showScreen();
        auto tip = QJTipView::make(window->bounds(), { "说明" }, "标题", "");
        screen->view()->addSubview(tip);
        settle();
        auto close = expectShown("关闭", "close");
        EXPECT_EQ(close, (*LanguageManage::shared().rechargeTextData)[38]);
        expectShown("前往参与", "action");
        EXPECT_TRUE(UI::ScreenRenderer::writePng(*window, environment.root() / ("tip-" + suffix + ".png"), 1));

        auto sheet = SuspendedHiddenView::make(window->bounds());
        showScreen()->view()->addSubview(sheet);
        settle();
        expectShown("重新登陆可再次显示", "hint");
        expectShown("不再弹出此提示", "tick");
        expectShown("隐藏", "hide");
        auto bitmap = driver->render(1);
        EXPECT_TRUE(UI::ScreenRenderer::writePng(*window, environment.root() / ("sheet-" + suffix + ".png"), 1));
        // The hint is drawn in orange inside the box.
        int orange = 0;
        // The scan covers 30 rows and 300 columns below the box's top at 321. The colour bounds
        // are wide and 50 hits suffice, because thin glyphs consist largely of blended edge
        // pixels.
        for (int y = 321 + 20; y < 321 + 50; ++y) {
            for (int x = 38; x < 338; ++x) {
                auto pixel = bitmap.rgba(x, y);
                if (pixel.r > 200 && pixel.g > 100 && pixel.g < 170 && pixel.b < 80)
                    ++orange;
            }
        }
        EXPECT_GT(orange, 50) << suffix;
    }
}

}
