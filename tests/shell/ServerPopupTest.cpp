/*
 * Exercises three pop-ups built straight from JSON: a strip of cards, a single picture and an
 * image tip. Each test creates the view itself, and those that need touches or a place on screen
 * add it to the tab bar's view, let the loop settle and then tap through the driver. Expected
 * frames are computed from the screen size, so the screen must be set before a pop-up is made. The
 * card strip and the single picture share one process-wide count of open pop-ups, which has to
 * return to its old value however they are left; the image tip stays outside that count.
 */
#include "kernel/base/BaseVC.h"
#include "shell/AppPopCollectionView.h"
#include "screenparts/popups/CommonPopupView.h"
#include "screenparts/tips/ImageTipView.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "tests/screenparts/router/RouterFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace ServerPopupTests {

using Fnd::Json;

// Adds builders for server entries and start pop-ups to the router fixture, which supplies the
// root, the driver and the settling of the loop.
class ServerPopup : public RouterTests::RouterFixture {
protected:
    // Builds one list entry. A missing width or height leaves its key out altogether, so the tests
    // can tell an absent key from one that holds an unusable value.
    static Json entry(Json width, Json height)
    {
        Json::ObjectType fields { { "pic", Json("https://img.zentho.test/p.png") } };
        if (!width.isMissing())
            fields["width_v"] = width;
        if (!height.isMissing())
            fields["height_v"] = height;
        return Json(std::move(fields));
    }
    // The start pop-up over the tab bar's view, as its owner adds it.
    std::shared_ptr<AppPopCollectionView> showStartPopup(const Json& list)
    {
        // The screen bounds are read at this moment, so a later change of screen size would not
        // reach this pop-up.
        auto popup = AppPopCollectionView::make(UI::Screen::main().bounds(), list);
        tabs->view()->addSubview(popup);
        settle();
        return popup;
    }
    // Read from the application delegate on each call, because the count is shared state that
    // outlives a single pop-up or root.
    static int openPopups() { return AppDelegate::shared().popWindowCount; }
};

// The first entry alone fixes the card size, and the strip, item size, side inset and close button
// all follow from it.
TEST_F(ServerPopup, StartPopupSizesEveryCardFromTheFirstEntry)
{
    struct Case {
        const char* name;
        double screenWidth;
        Json width;
        Json height;
        double w;
        double h;
    };
    // Sizes are given for a 375 wide design and scale with the screen: on 414 the factor is 1.104,
    // so 300 x 400 becomes 331.2 x 441.6. A width that is absent, not a number, or as small as 10
    // gives a square of 0.6 of the screen width, 225 on 375 and 248.4 on 414, even where the
    // height of 400 is usable.
    const Case cases[] = {
        { "design size on 375", 375, "300", "400", 300, 400 },
        { "scaled on 414", 414, "300", "400", 331.2, 441.6 },
        { "numbers as numbers", 375, 300, 400, 300, 400 },
        { "zero width: default square", 375, "0", "400", 225, 225 },
        { "10 is still default", 414, "10", "400", 414 * 0.6, 414 * 0.6 },
        { "missing", 375, Json::missing(), Json::missing(), 225, 225 },
        { "not a number", 375, "wide", "tall", 225, 225 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Comes before the root and the pop-up, which would otherwise be laid out for the previous
        // row's width.
        Fnd::DeviceProfile::current().setScreen(test.screenWidth, 812, 3);
        makeRoot();
        // A later entry's size is ignored.
        auto popup = showStartPopup(Json::array({ entry(test.width, test.height), entry("100", "100") }));
        EXPECT_NEAR(popup->bgImgWidthValue, test.w, 1e-3);
        EXPECT_NEAR(popup->bgImgHeightValue, test.h, 1e-3);
        // 1 on a 375 screen and 1.104 on 414. The button's offsets and size scale by it, while the
        // strip is centred on the unscaled height of 812.
        double fit = test.screenWidth / 375;
        // A 400 high card gives 206, the default square 293.5.
        double top = (812 - test.h) / 2;
        Gfx::Rect strip = popup->viewOne->frame();
        EXPECT_NEAR(strip.minY(), top, 1e-3);
        EXPECT_NEAR(strip.width(), test.screenWidth, 1e-9);
        EXPECT_NEAR(strip.height(), test.h, 1e-3);
        auto layout = std::dynamic_pointer_cast<UI::CollectionViewFlowLayout>(popup->viewOne->collectionViewLayout());
        // Stops the test here, since the layout is dereferenced next.
        ASSERT_NE(layout, nullptr);
        EXPECT_NEAR(layout->itemSize().width, test.w, 1e-3);
        // Equal space on both sides lets the first card rest in the centre: a 331.2 wide card on
        // 414 leaves 41.4.
        EXPECT_NEAR(layout->sectionInset().left, (test.screenWidth - test.w) / 2, 1e-3);
        Gfx::Rect close = popup->closeButton->frame();
        // On 375 the button spans x 317 to 349 and ends 8 above the strip, as it starts 40 above
        // and is 32 high.
        EXPECT_NEAR(close.minX(), test.screenWidth - 58 * fit, 1e-3);
        EXPECT_NEAR(close.minY(), top - 40 * fit, 1e-3);
        EXPECT_NEAR(close.width(), 32 * fit, 1e-3);
        // The centred card lies in the middle of the screen.
        auto cards = driver->viewsOfClass("CommendGameInsertADViewCell");
        ASSERT_FALSE(cards.empty());
        // Two entries can give several live cells in no promised order, so it is enough that one
        // of them is centred.
        bool centred = false;
        for (auto& card : cards) {
            // A null target converts to window coordinates, which takes the strip's scroll offset
            // into account.
            Gfx::Rect inWindow = card->convertRectTo(card->bounds(), nullptr);
            if (std::abs(inWindow.minX() - (test.screenWidth - test.w) / 2) < 0.5)
                centred = true;
        }
        EXPECT_TRUE(centred);
        popup->close();
    }
}

// A start pop-up can be left by the dark area, the button or a card. Only a card reports an index,
// and the count falls by one in each case.
TEST_F(ServerPopup, EachWayOutRemovesTheStartPopupAndReleasesTheCountOnce)
{
    // The leave step performs the touches; an empty chosen value means the callback must stay
    // silent.
    struct Case {
        const char* name;
        std::function<void(TestSupport::Driver&, AppPopCollectionView&)> leave;
        std::optional<std::int64_t> chosen;
    };
    // A 300 x 400 card on 375 x 812 covers x 37.5 to 337.5 and y 206 to 606. So (10, 100) lies in
    // the dark area, and (187.5, 406) is the middle of the centred card.
    const Case cases[] = {
        { "dark area", [](TestSupport::Driver& d, AppPopCollectionView&) { d.tapAt({ 10, 100 }); }, std::nullopt },
        { "close button", [](TestSupport::Driver& d, AppPopCollectionView& p) { EXPECT_TRUE(d.tap(p.closeButton)); }, std::nullopt },
        { "centred card", [](TestSupport::Driver& d, AppPopCollectionView&) { d.tapAt({ 187.5, 406 }); }, 0 },
        { "next card after a swipe",
            [](TestSupport::Driver& d, AppPopCollectionView&) {
                d.drag({ 300, 406 }, { 60, 406 }, 0.2);
                // The strip must come to rest before the tap, or the point could still hit a card
                // in motion.
                EXPECT_TRUE(d.runUntilIdle());
                d.tapAt({ 187.5, 406 });
            },
            1 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        makeRoot();
        // Checks that the previous row left nothing counted, so the 1 expected below belongs to
        // this pop-up.
        ASSERT_EQ(openPopups(), 0);
        std::vector<std::int64_t> chosen;
        // Declared outside the block that holds the strong pointer, so it can show whether
        // anything else still keeps the pop-up alive.
        std::weak_ptr<AppPopCollectionView> weak;
        {
            auto popup = showStartPopup(Json::array({ entry("300", "400"), entry("300", "400"), entry("300", "400") }));
            popup->setPopChoseClick([&chosen](std::int64_t index) { chosen.push_back(index); });
            weak = popup;
            EXPECT_EQ(openPopups(), 1);
            test.leave(*driver, *popup);
            settle();
            // The local pointer still owns the pop-up, so a null superview means it was really
            // removed and not just destroyed.
            EXPECT_EQ(popup->superview(), nullptr);
            // A second close after the user's own must not lower the count again; the check below
            // expects 0, not -1.
            popup->close();
        }
        // Lets queued work that may hold the pop-up finish before the weak pointer is tested.
        settle();
        EXPECT_EQ(openPopups(), 0);
        EXPECT_TRUE(weak.expired());
        // Comparing the whole vector also catches a callback that fires twice.
        if (test.chosen)
            EXPECT_EQ(chosen, std::vector<std::int64_t> { *test.chosen });
        else
            EXPECT_TRUE(chosen.empty());
    }
}

// Closing one pop-up twice must not take away the count held by another.
TEST_F(ServerPopup, ReleasingTheStartPopupKeepsAnotherPopupCounted)
{
    makeRoot();
    // Counted from its creation: it is never added to a view, yet the total below is 2.
    auto other = CommonPopupView::make(UI::Screen::main().bounds());
    auto popup = showStartPopup(Json::array({ entry("300", "400") }));
    EXPECT_EQ(openPopups(), 2);
    popup->close();
    popup->close();
    EXPECT_EQ(openPopups(), 1);
}

// However the single picture is left, it reports the index after its own once, and only a tap on
// the picture can open a screen.
TEST_F(ServerPopup, SinglePicturePopupReportsTheNextIndexAndJumpsPresented)
{
    struct Case {
        const char* name;
        Json pageType;
        bool tapPicture;
        const char* opens;
    };
    // The first row has a usable page type but is closed by the dark area, which shows that
    // closing alone does not jump. The last three rows close on a picture tap without opening
    // anything.
    const Case cases[] = {
        { "closed by the dark area", "kefu", false, nullptr },
        { "picture with a jump", "kefu", true, "ServiceVC" },
        { "picture without a page type", Json::missing(), true, nullptr },
        { "picture with \"(null)\"", "(null)", true, nullptr },
        { "picture with an empty page type", "", true, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        makeRoot();
        Json::ObjectType third { { "pic", Json("https://img.zentho.test/3.png") }, { "width_v", Json("200") },
            { "height_v", Json("300") }, { "param", Json::object() } };
        if (!test.pageType.isMissing())
            third["page_type"] = test.pageType;
        // The first two entries have another size, so reading the wrong index would change the
        // picture's frame.
        Json list = Json::array({ entry("1", "1"), entry("1", "1"), Json(std::move(third)) });
        std::vector<int> told;
        {
            auto popup = CommonPopupView::make(UI::Screen::main().bounds());
            EXPECT_EQ(openPopups(), 1);
            popup->setData(list, 2);
            popup->popCloseClick = [&told](int next) { told.push_back(next); };
            tabs->view()->addSubview(popup);
            settle();
            // The 200 x 300 picture is centred on 375 x 812, which puts its corner at (87.5, 256).
            EXPECT_EQ(popup->pictureView->frame(), Gfx::Rect(375 / 2.0 - 100, 812 / 2.0 - 150, 200, 300));
            if (test.tapPicture)
                driver->tapAt({ 187.5, 406 }); // the picture's centre
            else
                driver->tapAt({ 10, 100 });
            settle();
            EXPECT_EQ(popup->superview(), nullptr);
        }
        // Index 2 was shown, so 3 is reported although the list ends at 2; the receiver has to
        // check the range.
        EXPECT_EQ(told, std::vector<int> { 3 });
        EXPECT_EQ(openPopups(), 0);
        auto screen = presentedRoot();
        if (!test.opens) {
            EXPECT_EQ(tabs->presentedViewController(), nullptr);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->className(), test.opens);
        // The flag "1" goes with a presented screen. The cast to a reference throws if the screen
        // is not a BaseVC, which fails the test.
        EXPECT_EQ(dynamic_cast<BaseVC&>(*screen).backFlag, "1");
    }
}

// The close position moves the picture and decides whether a close button exists at all.
TEST_F(ServerPopup, SinglePicturePopupPlacesItsCloseButtonByPosition)
{
    // Position 1 moves the picture down 10 to y 303.5 and puts the button 40 above it, 10 from the
    // right screen edge. Position 2 moves it up 10 to 283.5 and centres the button 10 below, at y
    // 518.5. Other values, "12" included, leave the picture centred without a button, so the value
    // is compared as a whole.
    struct Case {
        Json closePos;
        double pictureShift;
        std::optional<Gfx::Rect> close;
    };
    // Default square 225 on a 375 x 812 screen: picture at (75, 293.5).
    const Case cases[] = {
        { "1", 10, Gfx::Rect(325, 303.5 - 40, 40, 40) },
        { 2, -10, Gfx::Rect(167.5, 283.5 + 225 + 10, 40, 40) },
        { "3", 0, std::nullopt },
        { "0", 0, std::nullopt },
        { -1, 0, std::nullopt },
        { "12", 0, std::nullopt },
        { Json::missing(), 0, std::nullopt },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.closePos.description());
        Json::ObjectType fields { { "pic", Json("https://img.zentho.test/1.png") } };
        if (!test.closePos.isMissing())
            fields["close_pos"] = test.closePos;
        // Never added to a view: the frames are set by setData without a layout pass, and close
        // must release the count all the same.
        auto popup = CommonPopupView::make(UI::Screen::main().bounds());
        popup->setData(Json::array({ Json(std::move(fields)) }), 0);
        EXPECT_EQ(popup->pictureView->frame(), Gfx::Rect(75, 293.5 + test.pictureShift, 225, 225));
        if (test.close) {
            ASSERT_NE(popup->closeButton, nullptr);
            EXPECT_EQ(popup->closeButton->frame(), *test.close);
        } else {
            EXPECT_EQ(popup->closeButton, nullptr);
        }
        popup->close();
    }
    EXPECT_EQ(openPopups(), 0);
}

// A forced tip differs from a plain one in its height on screen and its close button, and closing
// it stores the current day.
TEST_F(ServerPopup, ImageTipSitsHigherWithACloseButtonWhenForcedAndRecordsTheDay)
{
    makeRoot();
    // In UTC it is still the evening before, so the day checked at the end shows that the local
    // date is stored.
    Fnd::Clock::main().setWallTime(1700000000); // 2023-11-15 06:13 in Shanghai
    auto plain = ImageTipView::make(UI::Screen::main().bounds(), Json::object({ { "pic", "https://img.zentho.test/t.png" } }));
    auto forced = ImageTipView::make(UI::Screen::main().bounds(), Json::object({ { "pic", "https://img.zentho.test/t.png" }, { "pop_force", "2" } }));
    // Margins of 20 leave a width of 335, and the 3:4 shape gives a height of about 446.67.
    double pictureHeight = (375 - 40) * 4.0 / 3;
    EXPECT_EQ(plain->tipImg->frame(), Gfx::Rect(20, (812 - pictureHeight) / 2, 335, pictureHeight));
    EXPECT_DOUBLE_EQ(plain->tipImg->frame().minY() - forced->tipImg->frame().minY(), 50);
    EXPECT_EQ(plain->closeButton, nullptr);
    ASSERT_NE(forced->closeButton, nullptr);
    // The picture's top is near 132.67 and its bottom near 579.33, so the button starts near
    // 639.33.
    EXPECT_EQ(forced->closeButton->frame(), Gfx::Rect(167.5, forced->tipImg->frame().maxY() + 60, 40, 40));
    // 2 alone forces, as text or number; its neighbours are plain.
    const std::pair<Json, bool> forces[] = { { Json("1"), false }, { Json("3"), false }, { Json(0), false }, { Json(-2), false }, { Json(2), true } };
    for (const auto& [force, isForced] : forces) {
        SCOPED_TRACE(force.description());
        auto tip = ImageTipView::make(UI::Screen::main().bounds(), Json::object({ { "pic", "https://img.zentho.test/t.png" }, { "pop_force", force } }));
        EXPECT_EQ(tip->closeButton != nullptr, isForced);
        EXPECT_EQ(tip->tipImg->frame().minY(), (isForced ? forced : plain)->tipImg->frame().minY());
    }
    // Seven tips have been made by now and none is counted.
    EXPECT_EQ(openPopups(), 0);

    std::vector<std::string> tapped;
    forced->imageTipClick = [&tapped](const Json& data) { tapped.push_back(data["pop_force"].text()); };
    tabs->view()->addSubview(forced);
    settle();
    driver->tapAt({ 187.5, 356 }); // the picture's centre
    settle();
    EXPECT_EQ(tapped, std::vector<std::string> { "2" });
    // Tapping the picture reports its data but leaves the tip in place.
    EXPECT_NE(forced->superview(), nullptr);

    // Neither building the tip nor tapping its picture has stored a day; the close button does.
    EXPECT_TRUE(Fnd::UserDefaults::standard().objectForKey("beforeDate").isMissing());
    EXPECT_TRUE(driver->tap(forced->closeButton));
    settle();
    EXPECT_EQ(forced->superview(), nullptr);
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("beforeDate"), "2023-11-15");
}

}
