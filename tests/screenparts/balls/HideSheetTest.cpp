/*
 * Runs a sheet with a tick box, a confirm button and a cancel button, and checks its layout, what
 * it stores and whom it tells. The fixture puts a fresh sheet over an empty root screen with a
 * recorder as its delegate. The tests then tap by visible text and read the sheet's superview, the
 * stored "hiddenTip" and the recorder's calls.
 */
#include "screenparts/balls/StableSuspendedHiddenView.h"
#include "screenparts/balls/SuspendedHiddenView.h"
#include "home/balls/UserRecallSuspendedHiddenView.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreensFixture.h"

#include <string>
#include <vector>

namespace HideSheetTests {

// Records each call with what "hiddenTip" held at that moment.
class RecordingSheetDelegate : public SuspendedHiddenViewDelegate {
public:
    // Reading the store inside the callback makes the write order visible: a flag stored only
    // after the delegate call would not show as "yes" in this entry.
    void hiddenSuspendBall() override { calls.push_back(Fnd::UserDefaults::standard().stringForKey("hiddenTip").utf8()); }
    std::vector<std::string> calls;
};

class HideSheetFixture : public ScreensTests::ScreensFixture {
protected:
    std::shared_ptr<SuspendedHiddenView> showSheet()
    {
        setRoot(UI::ViewController::make());
        auto sheet = SuspendedHiddenView::make(window->bounds());
        sheet->delegate = recorder;
        window->addSubview(sheet);
        settle();
        return sheet;
    }
    std::shared_ptr<UI::View> box(const std::shared_ptr<SuspendedHiddenBaseView>& sheet) { return sheet->subviews().front(); }

    // One recorder serves all sheets of a test, so its calls add up: 1 after the first confirm, 2
    // after the second.
    std::shared_ptr<RecordingSheetDelegate> recorder = std::make_shared<RecordingSheetDelegate>();
};

TEST_F(HideSheetFixture, BoxAndButtonsFollowTheScreenOrientation)
{
    struct Case {
        double width, height, a;
    };
    for (auto item : { Case { 375, 812, 300 }, Case { 812, 375, 340 } }) {
        Fnd::DeviceProfile::current().setScreen(item.width, item.height, 2);
        auto sheet = StableSuspendedHiddenView::make({ 0, 0, item.width, item.height });
        auto frame = box(sheet)->frame();
        EXPECT_EQ(frame, (Gfx::Rect { (item.width - item.a) / 2, (item.height - 210) / 2, item.a, 210 }));
        std::vector<Gfx::Rect> frames;
        for (auto& view : box(sheet)->subviews()) {
            if (view->frame().height() == 44)
                frames.push_back(view->frame());
        }
        ASSERT_EQ(frames.size(), 2u);
        // Margins of 33 on both sides and a gap of 25 make 91. A box of 300 leaves 104.5 for each
        // button, so the second starts at 162.5 and ends at 267, which is 33 from the edge.
        double width = (item.a - 91) / 2;
        EXPECT_EQ(frames[0], (Gfx::Rect { 33, 140, width, 44 }));
        EXPECT_EQ(frames[1], (Gfx::Rect { 33 + width + 25, 140, width, 44 }));
    }
}

TEST_F(HideSheetFixture, ConfirmStoresTheFlagOnlyWithTheTickAndBeforeTheDelegate)
{
    auto sheet = showSheet();
    ASSERT_TRUE(driver->tapText("隐藏"));
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey("hiddenTip").isMissing());
    ASSERT_EQ(recorder->calls.size(), 1u);

    auto ticked = showSheet();
    EXPECT_FALSE(ticked->boxBtn->isSelected()) << "the stored flag does not preset the tick";
    ASSERT_TRUE(driver->tap(ticked->boxBtn));
    EXPECT_TRUE(ticked->boxBtn->isSelected());
    ASSERT_TRUE(driver->tapText("隐藏"));
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("hiddenTip").utf8(), "yes");
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[1], "yes");
}

TEST_F(HideSheetFixture, TickTextTogglesLikeTheBoxAndCancelDoesNothingElse)
{
    auto sheet = showSheet();
    ASSERT_TRUE(driver->tapText("不再弹出此提示"));
    EXPECT_TRUE(sheet->boxBtn->isSelected());
    ASSERT_TRUE(driver->tapText("不再弹出此提示"));
    EXPECT_FALSE(sheet->boxBtn->isSelected());
    // The tick is set again before cancelling; without it, a missing flag would not show that
    // cancel skips the store.
    ASSERT_TRUE(driver->tap(sheet->boxBtn));
    ASSERT_TRUE(driver->tapText("取消"));
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey("hiddenTip").isMissing());
    EXPECT_TRUE(recorder->calls.empty());
}

}
