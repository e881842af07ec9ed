#include "platform/desktop/DesktopWindow.h"
#include "app/ClientLaunch.h"
#include "app/TourRunner.h"
#include "app/TourSteps.h"
#include "shell/KBTabbarController.h"
#include "platform/desktop/DesktopPasteboard.h"
#include "platform/desktop/EditMenu.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/Config.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/services/PasteboardStandIn.h"
#include "platform/services/ServiceOverrides.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/KeyResponder.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextPaste.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/Driver.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace AppWindowTests {

// The share of pixels whose colours differ by at most 2 per component.
double sameShare(const Gfx::Bitmap& a, const Gfx::Bitmap& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.isEmpty())
        return 0;
    long same = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            auto p = a.rgba(x, y);
            auto q = b.rgba(x, y);
            if (std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2)
                ++same;
        }
    }
    return static_cast<double>(same) / (static_cast<double>(a.width()) * a.height());
}

// The window's pixels show exactly what the renderer draws of the window now.
void expectWindowShowsTree(Desk::DesktopWindow& desktop)
{
    Gfx::Bitmap shown = desktop.readPixels();
    Gfx::Bitmap expected = UI::ScreenRenderer::render(desktop.window(), desktop.scale());
    ASSERT_EQ(shown.width(), expected.width());
    ASSERT_EQ(shown.height(), expected.height());
    EXPECT_GT(sameShare(shown, expected), 0.999);
}

// The client launched against the sandbox as the app launches it, its consent agreed and the
// server's pop-ups closed by the tour's first steps, shown in a real window on the display.
class DesktopClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        Fnd::Config::shared().set("api.endpoint", peer.apiURL());
        window = ZenthoApp::ClientLaunch::launch(environment.env());
        ASSERT_TRUE(window);
        tour = std::make_unique<ZenthoApp::TourRunner>(window);
        ASSERT_TRUE(tour->settleLaunch());
        for (const auto& step : ZenthoApp::tourSteps()) {
            if (step.name == "home") {
                ASSERT_TRUE(step.action(*tour));
            }
        }
        std::string error;
        desktop = Desk::DesktopWindow::open(window, {}, &error);
        if (!desktop) {
            GTEST_SKIP() << "no display for the window: " << error;
        }
    }
    void TearDown() override
    {
        desktop.reset();
        peer.server.stop();
    }

    // Lets the window handle its queued input, the client settle, then draws.
    void pumpAndDraw()
    {
        desktop->pumpEvents();
        ASSERT_TRUE(tour->settle());
        desktop->present();
    }
    // The pixel at the centre of a tab's button.
    std::pair<int, int> tabPixel(size_t index)
    {
        auto tabs = tour->rootTabs();
        window->layoutPass();
        auto& button = tabs->tabBar()->itemButtons().at(index);
        EXPECT_EQ(button->item(), tabs->tabBar()->items().at(index));
        Gfx::Point centre = button->convertPointTo(button->bounds().center(), nullptr);
        return { static_cast<int>(centre.x * desktop->scale()), static_cast<int>(centre.y * desktop->scale()) };
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<ZenthoApp::TourRunner> tour;
    std::unique_ptr<Desk::DesktopWindow> desktop;
};

TEST_F(DesktopClientTest, ClicksOnTheTabBarShowDiscoverThenTheLoginScreen)
{
    // 2 pixels per point when the display has room for that.
    EXPECT_EQ(desktop->scale(), 2);
    pumpAndDraw();
    Gfx::Bitmap home = desktop->readPixels();
    expectWindowShowsTree(*desktop);

    auto [discoverX, discoverY] = tabPixel(1);
    TestSupport::pushMouseClick(*desktop, discoverX, discoverY);
    pumpAndDraw();
    auto tabs = std::dynamic_pointer_cast<KBTabbarController>(tour->rootTabs());
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    ASSERT_TRUE(tour->topViewController());
    EXPECT_STREQ(tour->topViewController()->className(), "DiscoverVC");
    Gfx::Bitmap discover = desktop->readPixels();
    expectWindowShowsTree(*desktop);
    EXPECT_LT(sameShare(home, discover), 0.99);

    // Logged out, the recharge tab is not selected: the login screen is presented over it.
    auto [rechargeX, rechargeY] = tabPixel(KBTabbarController::rechargeIndex);
    TestSupport::pushMouseClick(*desktop, rechargeX, rechargeY);
    pumpAndDraw();
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    ASSERT_TRUE(tabs->presentedViewController());
    auto top = tour->topViewController();
    ASSERT_TRUE(top);
    EXPECT_TRUE(TestSupport::Driver::isLoginScreen(*top)) << top->className();
    Gfx::Bitmap login = desktop->readPixels();
    expectWindowShowsTree(*desktop);
    EXPECT_LT(sameShare(discover, login), 0.9);

    // Escape goes back: the login screen is dismissed and Discover shows again.
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Escape);
    pumpAndDraw();
    EXPECT_FALSE(tabs->presentedViewController());
    EXPECT_GT(sameShare(desktop->readPixels(), discover), 0.999);
}

// A plain screen with a list and a text field in a real window.
class DesktopInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        auto root = UI::ViewController::make();
        UI::setRootViewController(*window, root);
        list = UI::ScrollView::make({ 0, 200, 375, 400 });
        list->setContentSize({ 375, 1000 });
        field = UI::TextField::make({ 20, 100, 300, 40 });
        root->view()->addSubview(list);
        root->view()->addSubview(field);
        ASSERT_TRUE(driver->runUntilIdle());
        std::string error;
        desktop = Desk::DesktopWindow::open(window, { .title = "test", .scale = 1 }, &error);
        if (!desktop) {
            GTEST_SKIP() << "no display for the window: " << error;
        }
    }
    void TearDown() override { desktop.reset(); }

    void pump()
    {
        desktop->pumpEvents();
        ASSERT_TRUE(driver->runUntilIdle());
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::ScrollView> list;
    std::shared_ptr<UI::TextField> field;
    std::unique_ptr<Desk::DesktopWindow> desktop;
};

TEST_F(DesktopInputTest, CopiedTextReachesTheDesktopClipboard)
{
    Svc::ServiceOverrides::shared().pasteboard = std::make_shared<Desk::DesktopPasteboard>();
    auto& board = Svc::Pasteboard::general();
    const std::string code = "\xe7\xa4\xbc\xe5\x8c\x85 GIFT-7Q2X";
    board.setString(Fnd::Str(code));
    // Read back through SDL by another reader of the same clipboard, not from memory.
    EXPECT_EQ(Desk::DesktopPasteboard().string().utf8(), code);
    EXPECT_EQ(board.string().utf8(), code);
    EXPECT_EQ(Svc::PasteboardStandIn::shared().callCount("setString"), 0);
    EXPECT_TRUE(Svc::PasteboardStandIn::shared().string().isNil());
    board.setString(Fnd::Str("second"));
    EXPECT_EQ(Desk::DesktopPasteboard().string().utf8(), "second");
}

TEST_F(DesktopInputTest, WheelScrollsTheListUnderThePointerAndKeysTypeIntoTheField)
{
    // Two notches down over the list, then five up: it stops at the top.
    TestSupport::pushWheel(*desktop, 100, 300, -2);
    pump();
    EXPECT_EQ(list->contentOffset().y, 2 * Desk::InputRouter::wheelStep);
    TestSupport::pushWheel(*desktop, 100, 300, 5);
    pump();
    EXPECT_EQ(list->contentOffset().y, 0);
    // Over the field nothing scrolls.
    TestSupport::pushWheel(*desktop, 100, 120, -1);
    pump();
    EXPECT_EQ(list->contentOffset().y, 0);

    TestSupport::pushMouseClick(*desktop, 100, 120);
    pump();
    ASSERT_TRUE(field->isFirstResponder());
    TestSupport::pushText(*desktop, "zen");
    TestSupport::pushText(*desktop, "好");
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Backspace);
    TestSupport::pushText(*desktop, "tho");
    pump();
    EXPECT_EQ(field->text().utf8(), "zentho");

    // What the window shows follows the change.
    desktop->present();
    expectWindowShowsTree(*desktop);
}

// Cells of 80 points, one to a line, in a table or a collection view, that record what opens and
// whether a drag began.
class OpeningCells : public UI::TableViewDataSource, public UI::TableViewDelegate, public UI::CollectionViewDataSource,
                     public UI::CollectionViewDelegateFlowLayout {
public:
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 20; }
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t) override { return 20; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& path) override
    {
        return table.dequeueReusableCellWithIdentifier("cell", path);
    }
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& path) override
    {
        return view.dequeueReusableCellWithReuseIdentifier("cell", path);
    }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override { opened.push_back(path.row); }
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& path) override { opened.push_back(path.row); }
    void scrollViewWillBeginDragging(UI::ScrollView&) override { ++drags; }
    std::vector<std::int64_t> opened;
    int drags { 0 };
};

// A cell opens by a press and a release on it, once; a touch that ends on another cell or became
// a scroll opens nothing. Table and collection views alike, through the window's mouse.
TEST_F(DesktopInputTest, ACellOpensOnlyByAPressAndReleaseOnIt)
{
    struct Case {
        const char* name;
        // Pressed at the first point, moved through the others, released at the last.
        std::vector<Gfx::Point> path;
        std::vector<std::int64_t> opened;
        // Whether a drag began, and whether the content stays moved after it.
        bool drags;
        bool scrolled = false;
    };
    // The list lies at y = 200 of the window: row 0 down to 280, row 1 down to 360, ...
    const Case cases[] = {
        { "press and release on one cell", { { 100, 240 }, { 100, 240 } }, { 0 }, false },
        { "moved a little within its cell", { { 100, 330 }, { 106, 336 }, { 106, 336 } }, { 1 }, false },
        { "moved onto the next cell under the scroll threshold", { { 100, 276 }, { 100, 284 }, { 100, 284 } }, {}, false },
        { "moved onto the next cell and back", { { 100, 276 }, { 100, 284 }, { 100, 277 }, { 100, 277 } }, { 0 }, false },
        { "dragged beyond the scroll threshold", { { 100, 500 }, { 100, 480 }, { 100, 420 }, { 100, 420 } }, {}, true, true },
        { "dragged away and back onto its cell", { { 100, 480 }, { 100, 450 }, { 100, 480 }, { 100, 480 } }, {}, true },
    };
    for (bool grid : { false, true }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(grid ? "collection view: " : "table view: ") + c.name);
            std::shared_ptr<UI::ScrollView> view;
            auto cells = std::make_shared<OpeningCells>();
            if (grid) {
                auto layout = UI::CollectionViewFlowLayout::make();
                layout->setItemSize({ 375, 80 });
                layout->setMinimumLineSpacing(0);
                auto collection = UI::CollectionView::make({ 0, 200, 375, 400 }, layout);
                collection->registerCellClass<UI::CollectionViewCell>("cell");
                collection->setDataSource(cells);
                collection->setDelegate(cells);
                view = collection;
            } else {
                auto table = UI::TableView::make({ 0, 200, 375, 400 });
                table->setRowHeight(80);
                table->registerCellClass<UI::TableViewCell>("cell");
                table->setDataSource(cells);
                table->setDelegate(cells);
                view = table;
            }
            UI::rootViewController(*window)->view()->addSubview(view);
            // The window's own pending events (the pointer entering it) go first.
            pump();

            auto at = [](Gfx::Point point) { return std::pair { static_cast<int>(point.x), static_cast<int>(point.y) }; };
            auto [downX, downY] = at(c.path.front());
            TestSupport::pushMouse(*desktop, TestSupport::DesktopMouse::Down, downX, downY);
            pump();
            for (size_t i = 1; i + 1 < c.path.size(); ++i) {
                driver->advance(0.02);
                auto [x, y] = at(c.path[i]);
                TestSupport::pushMouse(*desktop, TestSupport::DesktopMouse::Move, x, y);
                pump();
            }
            driver->advance(0.02);
            auto [upX, upY] = at(c.path.back());
            TestSupport::pushMouse(*desktop, TestSupport::DesktopMouse::Up, upX, upY);
            pump();

            EXPECT_EQ(cells->opened, c.opened);
            EXPECT_EQ(cells->drags > 0, c.drags);
            EXPECT_EQ(view->contentOffset().y > 0, c.scrolled);
            view->removeFromSuperview();
        }
    }
}

// A screen shown in landscape only.
class LandscapeScreen : public UI::ViewController {
public:
    UI_OBJECT(LandscapeScreen, UI::ViewController)
    unsigned supportedInterfaceOrientations() const override { return UI::InterfaceOrientation::landscape; }
};

// The desktop window takes the window's size as it turns, and back.
TEST_F(DesktopInputTest, TheDesktopWindowTurnsWithTheWindow)
{
    auto root = UI::rootViewController(*window);
    root->presentViewController(UI::ViewController::makeController<LandscapeScreen>(), false);
    ASSERT_TRUE(driver->runUntilIdle());
    desktop->present(true);
    EXPECT_EQ(desktop->readPixels().width(), 812);
    EXPECT_EQ(desktop->readPixels().height(), 375);
    expectWindowShowsTree(*desktop);
    root->dismissViewController(false);
    ASSERT_TRUE(driver->runUntilIdle());
    desktop->present(true);
    EXPECT_EQ(desktop->readPixels().width(), 375);
    expectWindowShowsTree(*desktop);
}

// Opened with the scale left to it, on displays from a netbook's to a 4K one, each also turned
// on its side (virtual X servers, whose usable bounds are the whole display): the
// window shows each orientation, opened in it or turned to it, at the largest scale from 0.5 to
// 2 at which it fits those bounds (fractional where 1 or 2 would not fill them), centred and
// wholly inside them, drawn at that scale; a click at a button's drawn place reaches it, and
// one beside it does not.
TEST_F(DesktopInputTest, TheWindowFitsEveryDisplayInBothOrientations)
{
    desktop.reset();
    const std::vector<std::pair<int, int>> displays { { 640, 480 }, { 800, 600 }, { 1366, 768 }, { 1280, 800 },
        { 1280, 1800 }, { 1920, 1080 }, { 2560, 1440 }, { 3840, 2160 } };
    auto root = UI::rootViewController(*window);
    // Opaque to its edges, which a fractional scale puts inside pixels.
    root->view()->setBackgroundColor(Gfx::Color::whiteColor());
    int pressed = 0;
    auto button = UI::Button::make({ 300, 700, 30, 30 });
    button->addAction([&] { ++pressed; }, UI::ControlEventTouchUpInside);
    root->view()->addSubview(button);
    auto turn = [&](bool landscape) {
        if (landscape)
            root->presentViewController(UI::ViewController::makeController<LandscapeScreen>(), false);
        else
            root->dismissViewController(false);
        ASSERT_TRUE(driver->runUntilIdle());
    };
    // The window as shown now: its scale and frame; its width in pixels.
    auto expectShown = [&](Gfx::Size points, const Gfx::Rect& usable) -> double {
        desktop->present(true);
        desktop->pumpEvents();
        const double scale = desktop->scale();
        const Gfx::Rect frame = desktop->screenFrame();
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", frame " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height());
        EXPECT_GE(scale, 0.5);
        EXPECT_LE(scale, 2);
        EXPECT_EQ(frame.size, (Gfx::Size { double(Gfx::Painter::pixelsFor(points.width, scale)),
                                  double(Gfx::Painter::pixelsFor(points.height, scale)) }));
        EXPECT_TRUE(frame.minX() >= usable.minX() && frame.maxX() <= usable.maxX() && frame.minY() >= usable.minY()
            && frame.maxY() <= usable.maxY());
        // The largest scale: 2, or the window fills the bounds across or down.
        EXPECT_TRUE(scale == 2 || usable.width() - frame.width() <= 1 || usable.height() - frame.height() <= 1);
        EXPECT_NEAR(frame.center().x, usable.center().x, 1);
        EXPECT_NEAR(frame.center().y, usable.center().y, 1);
        expectWindowShowsTree(*desktop);
        return frame.width();
    };
    std::map<std::pair<int, int>, std::pair<double, double>> widths;
    // Displays of every size at once, each also turned on its side, one whose window manager
    // tells an empty work area (its whole bounds are used), and one too small even at 0.5 pixels
    // a point.
    std::vector<std::pair<int, int>> sizes = displays;
    for (auto [width, height] : displays)
        sizes.push_back({ height, width });
    const size_t emptyWorkArea = sizes.size();
    sizes.push_back({ 1366, 768 });
    sizes.push_back({ 320, 240 });
    TestSupport::VirtualDisplays servers(sizes);
    if (!servers.installed()) {
        GTEST_SKIP() << servers.failure();
    }
    ASSERT_TRUE(servers.started()) << servers.failure();
    // Closed before its display goes, whatever failed.
    struct Closing {
        std::unique_ptr<Desk::DesktopWindow>& desktop;
        ~Closing() { desktop.reset(); }
    };

    for (size_t display = 0; display + 1 < sizes.size(); ++display) {
        auto [width, height] = sizes[display];
        SCOPED_TRACE(testing::Message() << "display " << width << "x" << height);
        TestSupport::VirtualDisplays::Shown shown(servers, display);
        if (display == emptyWorkArea)
            ASSERT_EQ(std::system("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,0,0"), 0);
        Closing closing { desktop };
        for (bool openedInLandscape : { false, true }) {
            SCOPED_TRACE(openedInLandscape ? "opened in landscape" : "opened in portrait");
            desktop.reset();
            turn(openedInLandscape);
            std::string error;
            desktop = Desk::DesktopWindow::open(window, { .title = "test" }, &error);
            ASSERT_TRUE(desktop) << error;
            const Gfx::Rect usable = desktop->usableBounds();
            ASSERT_EQ(usable, (Gfx::Rect { 0, 0, double(width), double(height) }));
            double first = expectShown(window->bounds().size, usable);
            turn(!openedInLandscape);
            double second = expectShown(window->bounds().size, usable);
            widths[sizes[display]] = openedInLandscape ? std::pair { second, first } : std::pair { first, second };
            if (!openedInLandscape)
                continue;
            // Back in portrait: the button's drawn centre reaches it; 3 points past its edge
            // does not.
            const double scale = desktop->scale();
            Gfx::Point centre = button->convertPointTo(button->bounds().center(), nullptr);
            Gfx::Point beside = button->convertPointTo({ button->bounds().maxX() + 3, button->bounds().midY() }, nullptr);
            TestSupport::pushMouseClick(*desktop, int(beside.x * scale), int(beside.y * scale));
            pump();
            EXPECT_EQ(pressed, 0);
            TestSupport::pushMouseClick(*desktop, int(centre.x * scale), int(centre.y * scale));
            pump();
            EXPECT_EQ(pressed, 1);
            pressed = 0;
            // Past the interval in which the button drops a repeated tap.
            driver->advance(1);
        }
    }
    // On a tall display, full screen shows a video larger than the portrait window does.
    const auto [portrait, landscape] = widths[std::pair { 1280, 1800 }];
    EXPECT_GT(landscape, portrait * 1.5);

    // Where even 0.5 does not fit, the window shows at 0.5 from the top of the bounds (its top
    // bar stays on the display), centred across.
    TestSupport::VirtualDisplays::Shown shown(servers, sizes.size() - 1);
    Closing closing { desktop };
    std::string error;
    desktop = Desk::DesktopWindow::open(window, { .title = "test" }, &error);
    ASSERT_TRUE(desktop) << error;
    desktop->present(true);
    desktop->pumpEvents();
    EXPECT_EQ(desktop->scale(), 0.5);
    EXPECT_EQ(desktop->screenFrame().y(), 0);
    EXPECT_NEAR(desktop->screenFrame().center().x, 160, 1);
}

// A scale the caller gives stays as the window turns, and a click maps back through it.
TEST_F(DesktopInputTest, AGivenScaleStaysAsTheWindowTurns)
{
    desktop.reset();
    std::string error;
    desktop = Desk::DesktopWindow::open(window, { .title = "test", .scale = 0.75 }, &error);
    ASSERT_TRUE(desktop) << error;
    auto root = UI::rootViewController(*window);
    root->view()->setBackgroundColor(Gfx::Color::whiteColor());
    for (bool landscape : { true, false }) {
        if (landscape)
            root->presentViewController(UI::ViewController::makeController<LandscapeScreen>(), false);
        else
            root->dismissViewController(false);
        ASSERT_TRUE(driver->runUntilIdle());
        desktop->present(true);
        EXPECT_EQ(desktop->scale(), 0.75);
        EXPECT_EQ(desktop->screenFrame().size,
            (Gfx::Size { std::ceil(window->bounds().width() * 0.75), std::ceil(window->bounds().height() * 0.75) }));
        expectWindowShowsTree(*desktop);
    }
    TestSupport::pushMouseClick(*desktop, int(100 * 0.75), int(120 * 0.75));
    pump();
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(DesktopInputTest, PasteTakesTheClipboardThroughTheFieldsCheck)
{
    Svc::ServiceOverrides::shared().pasteboard = std::make_shared<Desk::DesktopPasteboard>();
    auto& board = Svc::Pasteboard::general();
    // The screen's check: at most six characters; it records what it was asked.
    std::vector<std::string> asked;
    field->shouldChangeCharacters = [&](UI::TextField& f, Gfx::TextRange range, const std::string& text) {
        asked.push_back(text);
        return f.text().utf8().size() - range.length + text.size() <= 6;
    };
    int changed = 0;
    field->addAction([&] { ++changed; }, UI::ControlEventEditingChanged);

    // Not focused: nothing is pasted.
    board.setString(Fnd::Str("12"));
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::CtrlV);
    pump();
    EXPECT_EQ(field->text().utf8(), "");

    TestSupport::pushMouseClick(*desktop, 100, 120);
    pump();
    ASSERT_TRUE(field->isFirstResponder());
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::CtrlV);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::ShiftInsert);
    pump();
    EXPECT_EQ(field->text().utf8(), "1212");
    EXPECT_EQ(changed, 2);
    // Refused by the check: no change, no change actions.
    board.setString(Fnd::Str("345"));
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::CtrlV);
    pump();
    EXPECT_EQ(field->text().utf8(), "1212");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(asked, (std::vector<std::string> { "12", "12", "345" }));

    // A right click shows the edit menu above the field; its item pastes.
    board.setString(Fnd::Str("9"));
    TestSupport::pushMouseClick(*desktop, 100, 120, true);
    pump();
    auto item = Desk::EditMenu::item(*window->subviews().back(), Desk::EditMenu::pasteTitle);
    ASSERT_TRUE(item);
    Gfx::Point at = item->convertRectTo(item->bounds(), window.get()).center();
    EXPECT_LT(at.y, 100);
    TestSupport::pushMouseClick(*desktop, static_cast<int>(at.x), static_cast<int>(at.y));
    pump();
    EXPECT_EQ(field->text().utf8(), "12129");
    EXPECT_EQ(changed, 3);
    EXPECT_FALSE(item->window());

    // With an empty clipboard a right click shows no paste item.
    board.setString(Fnd::Str(""));
    TestSupport::pushMouseClick(*desktop, 100, 120, true);
    pump();
    auto menu = desktop->input().editMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(Desk::EditMenu::item(*menu, Desk::EditMenu::pasteTitle));
}

// Ctrl+V of a clipboard holding a megabyte: the field keeps what fits the paste bound, and the
// window's next picture lays out what the field shows of it.
TEST_F(DesktopInputTest, CtrlVOfAMegabyteKeepsWhatFitsTheBound)
{
    Svc::ServiceOverrides::shared().pasteboard = std::make_shared<Desk::DesktopPasteboard>();
    Svc::Pasteboard::general().setString(Fnd::Str(std::string(1 << 20, 'q')));
    TestSupport::pushMouseClick(*desktop, 100, 120);
    pump();
    ASSERT_TRUE(field->isFirstResponder());
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::CtrlV);
    pump();
    const std::string& text = field->text().utf8();
    ASSERT_EQ(text.size(), UI::TextPaste::maximumLength);
    EXPECT_EQ(text.find_first_not_of('q'), std::string::npos);
    size_t before = Gfx::TextLayout::laidOutBytes();
    desktop->present();
    EXPECT_LE(Gfx::TextLayout::laidOutBytes() - before, 32u * 1024);
}

// A view on top of the window that takes keys, recording them.
class KeyRecorder : public UI::View, public UI::KeyResponder {
public:
    UI_OBJECT(KeyRecorder, UI::View)
    bool pressKey(UI::KeyInput key) override
    {
        keys.push_back(key);
        return true;
    }
    std::vector<UI::KeyInput> keys;
};

TEST_F(DesktopInputTest, EscapeAndTheArrowsReachAViewOnTopBeforeGoingBack)
{
    auto recorder = KeyRecorder::make({ 0, 0, 100, 100 });
    window->addSubview(recorder);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Right);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Left);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::AltLeft);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Escape);
    pump();
    EXPECT_EQ(recorder->keys, (std::vector<UI::KeyInput> { UI::KeyInput::Right, UI::KeyInput::Left, UI::KeyInput::Escape }));
    // Hidden, it hears nothing.
    recorder->setHidden(true);
    TestSupport::pushKey(*desktop, TestSupport::DesktopKey::Escape);
    pump();
    EXPECT_EQ(recorder->keys.size(), 3u);
}

}
