#include "kernel/base/BaseScrollView.h"
#include "screenparts/comments/TypingLimit.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/Text16.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextPaste.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/services/PasteboardStandIn.h"
#include "platform/desktop/EditMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/kernel/base/ListTab.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace AppInputTests {

class InputRouterTest : public testing::Test {
protected:
    InputRouterTest()
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        input = std::make_unique<Desk::InputRouter>(window);
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::unique_ptr<Desk::InputRouter> input;
};

TEST_F(InputRouterTest, WheelMovesTheNearestScrollViewThatCanMoveWithinItsRange)
{
    // An outer vertical list (content 2000 high in 800) holding an inner one (content 300 in
    // 200) at its top, and a horizontal strip (content 1000 wide in 375) below it.
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    auto outer = UI::ScrollView::make({ 0, 0, 375, 800 });
    outer->setContentSize({ 375, 2000 });
    auto inner = UI::ScrollView::make({ 0, 0, 375, 200 });
    inner->setContentSize({ 375, 300 });
    auto strip = UI::ScrollView::make({ 0, 300, 375, 100 });
    strip->setContentSize({ 1000, 100 });
    // A list that may not scroll, further down.
    auto locked = UI::ScrollView::make({ 0, 500, 375, 100 });
    locked->setContentSize({ 375, 500 });
    locked->setScrollEnabled(false);
    outer->addSubview(inner);
    outer->addSubview(strip);
    outer->addSubview(locked);
    root->view()->addSubview(outer);
    ASSERT_TRUE(driver->runUntilIdle());

    struct Case {
        const char* what;
        Gfx::Point at;
        double dx, dy;
        bool moved;
        Gfx::Point inner, outer, strip;
    };
    const Case cases[] = {
        { "inner moves first", { 100, 100 }, 0, 60, true, { 0, 60 }, { 0, 0 }, { 0, 0 } },
        { "inner stops at its end", { 100, 100 }, 0, 60, true, { 0, 100 }, { 0, 0 }, { 0, 0 } },
        { "at its end the outer one moves", { 100, 100 }, 0, 60, true, { 0, 100 }, { 0, 60 }, { 0, 0 } },
        { "up past the top clamps", { 100, 700 }, 0, -500, true, { 0, 100 }, { 0, 0 }, { 0, 0 } },
        { "up at the top moves nothing", { 100, 700 }, 0, -40, false, { 0, 100 }, { 0, 0 }, { 0, 0 } },
        // Sideways over the strip: the vertical list cannot take it.
        { "sideways moves the strip", { 100, 350 }, 700, 0, true, { 0, 100 }, { 0, 0 }, { 625, 0 } },
        { "the strip at its end and no other can", { 100, 350 }, 40, 0, false, { 0, 100 }, { 0, 0 }, { 625, 0 } },
        { "a list that may not scroll is passed over", { 100, 550 }, 0, 40, true, { 0, 100 }, { 0, 40 }, { 625, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(input->scroll(c.at, c.dx, c.dy), c.moved);
        EXPECT_EQ(inner->contentOffset(), c.inner);
        EXPECT_EQ(outer->contentOffset(), c.outer);
        EXPECT_EQ(strip->contentOffset(), c.strip);
        EXPECT_EQ(locked->contentOffset(), (Gfx::Point { 0, 0 }));
    }
}

// Over a page whose header docks at 300 (as the game detail page's), the wheel does what a
// drag at the pointer does: the page moves until it docks, then the tab's list; back up, the
// list moves to its top, then hands the rest to the page.
TEST_F(InputRouterTest, WheelOverNestedScrollingMovesWhatADragWould)
{
    constexpr double dock = 300;
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    auto page = BaseScrollView::make({ 0, 0, 375, 812 });
    page->setContentSize({ 375, dock + 812 });
    auto tab = ScreensTests::ListTab::make({ 0, dock, 375, 812 });
    tab->build();
    page->addSubview(tab);
    page->setDockOffset(dock);
    page->addNestedTab(tab);
    page->setHandBackTab(tab);
    root->view()->addSubview(page);
    ASSERT_TRUE(driver->runUntilIdle());

    struct Case {
        const char* what;
        double dy;
        bool moved;
        double page, list;
    };
    const Case cases[] = {
        { "below the dock the page moves, the list stays at its top", 100, true, 100, 0 },
        { "the page docks", 250, true, dock, 0 },
        { "docked with the list at its top, up hands back at once", -100, true, 200, 0 },
        { "down to the dock again", 150, true, dock, 0 },
        { "docked, the list moves", 100, true, dock, 100 },
        { "up, the list first", -60, true, dock, 40 },
        { "the list reaches its top and the page follows", -100, true, 200, 0 },
        { "up past the top clamps", -500, true, 0, 0 },
        { "at the top nothing moves", -40, false, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(input->scroll({ 200, 700 }, 0, c.dy), c.moved);
        EXPECT_EQ(page->contentOffset().y, c.page);
        EXPECT_EQ(tab->list->contentOffset().y, c.list);
    }
}

// The detail page's shape: a page docking at 300 over a tab whose list ends in a load-more
// strip, the comments arriving only once it starts.
struct LoadMorePage {
    static constexpr double dock = 300;
    LoadMorePage(UI::Window& window, double listContent)
    {
        auto root = UI::ViewController::make();
        UI::setRootViewController(window, root);
        page = BaseScrollView::make({ 0, 0, 375, 812 });
        page->setContentSize({ 375, dock + 812 });
        tab = ScreensTests::ListTab::make({ 0, dock, 375, 812 });
        tab->build();
        tab->list->setContentSize({ 375, listContent });
        tab->list->setAlwaysBounceVertical(true);
        footer = UI::RefreshFooter::make([this] { ++loads; });
        tab->list->setRefreshFooter(footer);
        page->addSubview(tab);
        page->setDockOffset(dock);
        page->addNestedTab(tab);
        page->setHandBackTab(tab);
        root->view()->addSubview(page);
    }
    std::shared_ptr<BaseScrollView> page;
    std::shared_ptr<ScreensTests::ListTab> tab;
    std::shared_ptr<UI::RefreshFooter> footer;
    int loads = 0;
};

TEST_F(InputRouterTest, WheelAtTheEndOfADockedListStartsItsLoadMoreAsADragWould)
{
    constexpr double dock = LoadMorePage::dock;
    LoadMorePage fixture(*window, 1000);
    ASSERT_TRUE(driver->runUntilIdle());
    const double end = 1000 + UI::RefreshFooter::height - 812;

    auto wheel = [&](double dy, double pageAt, double listAt, int loaded) {
        input->scroll({ 200, 700 }, 0, dy);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(fixture.page->contentOffset().y, pageAt);
        EXPECT_EQ(fixture.tab->list->contentOffset().y, listAt);
        EXPECT_EQ(fixture.loads, loaded);
    };
    {
        SCOPED_TRACE("the page docks, the strip out of view");
        wheel(dock, dock, 0, 0);
    }
    {
        SCOPED_TRACE("the list at its end: the strip starts");
        wheel(400, dock, end, 1);
    }
    {
        SCOPED_TRACE("while it loads no other load starts");
        wheel(40, dock, end, 1);
    }
    fixture.footer->endRefreshing();
    fixture.tab->list->setContentSize({ 375, 2000 });
    {
        SCOPED_TRACE("the comments arrived: the wheel goes on into them");
        wheel(300, dock, end + 300, 1);
    }
    {
        SCOPED_TRACE("up, away from the end, starts nothing");
        wheel(-40, dock, end + 260, 1);
    }
    fixture.footer->endRefreshingWithNoMoreData();
    {
        SCOPED_TRACE("no more to load: the end starts nothing");
        wheel(2000, dock, 2000 + UI::RefreshFooter::height - 812, 1);
    }
}

TEST_F(InputRouterTest, WheelOverAShortDockedListStartsItsLoadMoreOnlyOnceNothingMoves)
{
    // The first page is shorter than the list: a drag pulls it up once the page has docked.
    LoadMorePage fixture(*window, 300);
    ASSERT_TRUE(driver->runUntilIdle());
    struct Case {
        const char* what;
        double dy, page;
        int loads;
    };
    const Case cases[] = {
        { "the page moves", 100, 100, 0 },
        { "the page docks", 400, LoadMorePage::dock, 0 },
        { "docked, nothing moves: the strip starts", 40, LoadMorePage::dock, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input->scroll({ 200, 700 }, 0, c.dy);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(fixture.page->contentOffset().y, c.page);
        EXPECT_EQ(fixture.tab->list->contentOffset().y, 0);
        EXPECT_EQ(fixture.loads, c.loads);
    }
}

// Back hit-tests the back button's place (the left end of the navigation bar, or below the
// status bar at the top left of a screen without one): a view there that is not the top
// screen's own, nor its bar, nor a container around it, keeps the screen where it is.
TEST_F(InputRouterTest, BackGoesNowhereWhileAViewCoversTheBackButton)
{
    enum class Host { NavigationView, Window, ScreenView, PresentedWindow };
    struct Case {
        const char* what;
        Host host;
        Gfx::Rect frame;
        bool hidden;
        bool interactive;
        bool goesBack;
    };
    const Case cases[] = {
        { "over the navigation view", Host::NavigationView, { 0, 0, 375, 812 }, false, true, false },
        { "over the window", Host::Window, { 0, 0, 375, 812 }, false, true, false },
        { "only over the back button", Host::NavigationView, { 0, 44, 60, 44 }, false, true, false },
        { "over the navigation view, clear of the bar", Host::NavigationView, { 0, 400, 375, 412 }, false, true, true },
        { "over the navigation view, hidden", Host::NavigationView, { 0, 0, 375, 812 }, true, true, true },
        { "over the navigation view, taking no touches", Host::NavigationView, { 0, 0, 375, 812 }, false, false, true },
        { "in the screen's own view", Host::ScreenView, { 0, 0, 375, 812 }, false, true, true },
        { "over the window, a presented screen under it", Host::PresentedWindow, { 0, 0, 375, 812 }, false, true, false },
        { "clear of a presented screen's top", Host::PresentedWindow, { 0, 400, 375, 412 }, false, true, true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        auto navigation = UI::NavigationController::make(UI::ViewController::make());
        UI::setRootViewController(*window, navigation);
        auto screen = UI::ViewController::make();
        navigation->pushViewController(screen, false);
        auto presented = UI::ViewController::make();
        if (row.host == Host::PresentedWindow)
            navigation->presentViewController(presented, false);
        ASSERT_TRUE(driver->runUntilIdle());
        auto overlay = UI::View::make(row.frame);
        overlay->setHidden(row.hidden);
        overlay->setUserInteractionEnabled(row.interactive);
        switch (row.host) {
        case Host::NavigationView:
            navigation->view()->addSubview(overlay);
            break;
        case Host::Window:
        case Host::PresentedWindow:
            window->addSubview(overlay);
            break;
        case Host::ScreenView:
            screen->view()->addSubview(overlay);
            break;
        }

        EXPECT_EQ(input->goBack(), row.goesBack);
        ASSERT_TRUE(driver->runUntilIdle());
        if (row.host == Host::PresentedWindow) {
            EXPECT_EQ(navigation->presentedViewController() == nullptr, row.goesBack);
            EXPECT_EQ(navigation->viewControllers().size(), 2u);
        } else {
            EXPECT_EQ(navigation->viewControllers().size(), row.goesBack ? 1u : 2u);
        }
        overlay->removeFromSuperview();
    }
}

TEST_F(InputRouterTest, BackPopsTheVisibleStackThenDismissesThePresentedScreen)
{
    auto home = UI::ViewController::make();
    auto navigation = UI::NavigationController::make(home);
    UI::setRootViewController(*window, navigation);
    auto pushed = UI::ViewController::make();
    navigation->pushViewController(pushed, false);

    // A presented stack of two over it.
    auto presentedRoot = UI::ViewController::make();
    auto presentedNavigation = UI::NavigationController::make(presentedRoot);
    presentedNavigation->pushViewController(UI::ViewController::make(), false);
    navigation->presentViewController(presentedNavigation, false);
    ASSERT_TRUE(driver->runUntilIdle());

    EXPECT_TRUE(input->goBack());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(presentedNavigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->presentedViewController(), presentedNavigation);

    EXPECT_TRUE(input->goBack());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    EXPECT_TRUE(input->goBack());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->topViewController(), home);

    // At the root with nothing presented there is nothing to go back from.
    EXPECT_FALSE(input->goBack());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(InputRouterTest, KeysTypeIntoTheFocusedFieldOnly)
{
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    auto field = UI::TextField::make({ 20, 100, 300, 40 });
    root->view()->addSubview(field);
    ASSERT_TRUE(driver->runUntilIdle());

    // Nothing focused: the keys go nowhere.
    EXPECT_FALSE(input->insertText("x"));
    EXPECT_FALSE(input->deleteBackward());
    EXPECT_FALSE(input->pressReturn());

    // A click on the field focuses it, as a tap does.
    input->tap({ 100, 120 });
    ASSERT_TRUE(driver->runUntilIdle());
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(input->insertText("ab"));
    EXPECT_TRUE(input->insertText("中文"));
    EXPECT_TRUE(input->deleteBackward());
    EXPECT_EQ(field->text().utf8(), "ab中");

    bool returned = false;
    field->shouldReturn = [&](UI::TextField&) {
        returned = true;
        return true;
    };
    EXPECT_TRUE(input->pressReturn());
    EXPECT_TRUE(returned);
}

// Refuses a change holding a digit; counts the changes made.
class NoDigits : public UI::TextViewDelegate {
public:
    bool shouldChangeTextInRange(UI::TextView&, Gfx::TextRange, const std::string& text) override
    {
        return text.find_first_of("0123456789") == std::string::npos;
    }
    void textViewDidChange(UI::TextView&) override { ++changes; }
    int changes = 0;
};

TEST_F(InputRouterTest, LongPressOnATextViewShowsTheEditMenuThatPastesThroughItsDelegate)
{
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    auto textView = UI::TextView::make({ 20, 300, 300, 100 });
    auto delegate = std::make_shared<NoDigits>();
    textView->setDelegate(delegate);
    root->view()->addSubview(textView);
    ASSERT_TRUE(driver->runUntilIdle());
    auto& board = Svc::PasteboardStandIn::shared();
    const Gfx::Point on { 100, 350 };

    // The item of the menu shown, or null.
    auto menuItem = [&]() -> std::shared_ptr<UI::Button> {
        auto menu = input->editMenu();
        return menu ? Desk::EditMenu::item(*menu, Desk::EditMenu::pasteTitle) : nullptr;
    };

    // An empty clipboard: the press focuses the view, no menu.
    input->touchDown(on);
    driver->advance(Desk::InputRouter::longPressDuration);
    input->touchUp(on);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(textView->isFirstResponder());
    EXPECT_FALSE(menuItem());

    board.setString(Fnd::Str("甲乙"));
    // A press that moves is a drag; one that lifts early is a tap: neither shows the menu.
    input->touchDown(on);
    input->touchMove({ on.x, on.y + 20 });
    driver->advance(Desk::InputRouter::longPressDuration);
    input->touchUp({ on.x, on.y + 20 });
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(menuItem());
    input->touchDown(on);
    driver->advance(Desk::InputRouter::longPressDuration / 2);
    input->touchUp(on);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(menuItem());
    // Held still on a button, outside any text view: no menu either, and the button has its tap.
    auto button = UI::Button::make({ 20, 80, 200, 60 });
    int buttonTaps = 0;
    button->addAction([&] { ++buttonTaps; }, UI::ControlEventTouchUpInside);
    root->view()->addSubview(button);
    const Gfx::Point outside { 100, 110 };
    input->touchDown(outside);
    driver->advance(Desk::InputRouter::longPressDuration);
    input->touchUp(outside);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(menuItem());
    EXPECT_EQ(buttonTaps, 1);

    // Held still: the menu with its one item.
    input->touchDown(on);
    driver->advance(Desk::InputRouter::longPressDuration);
    EXPECT_FALSE(input->isTouching());
    input->touchUp(on);
    ASSERT_TRUE(driver->runUntilIdle());
    auto item = menuItem();
    ASSERT_TRUE(item);
    input->tap(item->convertRectTo(item->bounds(), window.get()).center());
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(textView->text().utf8(), "甲乙");
    EXPECT_EQ(delegate->changes, 1);
    EXPECT_FALSE(input->editMenu());

    // The keys paste through the same delegate, which refuses digits.
    EXPECT_TRUE(input->paste());
    board.setString(Fnd::Str("42"));
    EXPECT_FALSE(input->paste());
    EXPECT_EQ(textView->text().utf8(), "甲乙甲乙");
    EXPECT_EQ(delegate->changes, 2);

    // A tap outside the item closes the menu without pasting.
    board.setString(Fnd::Str("丙"));
    ASSERT_TRUE(input->showEditMenu(on));
    ASSERT_TRUE(menuItem());
    // (Buttons take no second tap within 0.2 s of the item's.)
    driver->advance(1);
    input->tap({ 300, 700 });
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(input->editMenu());
    EXPECT_EQ(textView->text().utf8(), "甲乙甲乙");
    // Off any text input there is no menu.
    EXPECT_FALSE(input->showEditMenu({ 300, 700 }));
}


std::string repeated(const std::string& piece, size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The bytes of text laid out while the window is rendered once at 2x.
size_t bytesLaidOutByAFrame(UI::Window& window)
{
    size_t before = Gfx::TextLayout::laidOutBytes();
    UI::ScreenRenderer::render(window, 2);
    return Gfx::TextLayout::laidOutBytes() - before;
}

// Long pastes through the keys' path: what the field or text view holds afterwards (never more
// than the bound, cut between clusters), and how much text the next frame lays out.
TEST_F(InputRouterTest, ALongPasteKeepsWhatFitsTheBoundAndAFrameLaysOutWhatItShows)
{
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    ASSERT_TRUE(driver->runUntilIdle());
    auto& board = Svc::PasteboardStandIn::shared();
    const std::string accent = "e\u0301";
    const std::string thumb = "\U0001F44D\U0001F3FD"; // one cluster of two surrogate pairs
    const size_t bound = UI::TextPaste::maximumLength;
    ASSERT_EQ(bound, 65536u);
    struct Case {
        const char* name;
        bool intoTextView;
        std::string held;
        std::string pasted;
        std::string expected;
    };
    const Case cases[] = {
        { "64 KiB of one line into a text view", true, "", repeated("x", bound), repeated("x", bound) },
        { "1 MiB into a text field", false, "", repeated("y", 1 << 20), repeated("y", bound) },
        { "16 MiB into a text field holding text", false, "ab", repeated("z", 16 << 20), "ab" + repeated("z", bound - 2) },
        { "200,000 short lines into a text view", true, "", repeated("line\n", 200000), repeated("line\n", bound / 5) + "l" },
        { "combining marks, cut between clusters", true, "a", repeated(accent, 40000), "a" + repeated(accent, (bound - 1) / 2) },
        { "clusters of surrogate pairs into a field", false, "a", repeated(thumb, 20000), "a" + repeated(thumb, (bound - 1) / 4) },
        { "one cluster longer than the bound", true, "", "e" + repeated("\u0301", 70000), "" },
        { "one long cluster within the bound into a text view", true, "", "e" + repeated("\u0301", 30000), "e" + repeated("\u0301", 30000) },
        { "one long cluster within the bound into a field", false, "", "e" + repeated("\u0301", 30000), "e" + repeated("\u0301", 30000) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<UI::View> target;
        std::function<std::string()> held;
        if (c.intoTextView) {
            auto textView = UI::TextView::make({ 20, 300, 300, 100 });
            textView->setText(Fnd::Str(c.held));
            held = [textView] { return textView->text().utf8(); };
            target = textView;
        } else {
            auto field = UI::TextField::make({ 20, 100, 300, 40 });
            field->setText(Fnd::Str(c.held));
            held = [field] { return field->text().utf8(); };
            target = field;
        }
        root->view()->addSubview(target);
        ASSERT_TRUE(target->becomeFirstResponder());
        board.setString(Fnd::Str(c.pasted));
        EXPECT_EQ(input->paste(), c.expected != c.held);
        const std::string text = held();
        const size_t length = Fnd::Text16::length(text);
        // (Compared without printing texts of megabytes.)
        EXPECT_TRUE(text == c.expected) << "holds " << length << " units, expected " << Fnd::Text16::length(c.expected);
        if (length > bound) {
            ADD_FAILURE() << "holds " << length << " units, more than the bound";
            target->removeFromSuperview();
            continue;
        }
        // The frame lays out about what the input shows, not the whole text.
        EXPECT_LE(bytesLaidOutByAFrame(*window), 32u * 1024);
        target->removeFromSuperview();
    }
}

// Records the longest replacement a text view's delegate was asked about; caps at 200 units as
// the reply boxes do.
class CappedReplies : public UI::TextViewDelegate {
public:
    bool shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& text) override
    {
        longestAsked = std::max(longestAsked, Fnd::Text16::length(text));
        return TypingLimit::allowChange(view, range, text, 200);
    }
    size_t longestAsked = 0;
};

// A paste goes through the input's own limit, which is asked about no more than the bound: a
// check that refuses a long change, a cap applied after the change, a delegate that keeps
// what fits.
TEST_F(InputRouterTest, APasteGoesThroughTheInputsOwnLimit)
{
    auto root = UI::ViewController::make();
    UI::setRootViewController(*window, root);
    auto checked = UI::TextField::make({ 20, 100, 300, 40 });
    auto capped = UI::TextField::make({ 20, 160, 300, 40 });
    auto replies = UI::TextView::make({ 20, 300, 300, 100 });
    for (auto& view : std::vector<std::shared_ptr<UI::View>> { checked, capped, replies })
        root->view()->addSubview(view);
    ASSERT_TRUE(driver->runUntilIdle());
    auto& board = Svc::PasteboardStandIn::shared();
    const size_t bound = UI::TextPaste::maximumLength;
    board.setString(Fnd::Str(repeated("1234567890", 100000)));

    // A phone field's check: at most 11 units, so a long paste is refused whole.
    size_t longestAsked = 0;
    checked->shouldChangeCharacters = [&](UI::TextField& field, Gfx::TextRange range, const std::string& text) {
        longestAsked = std::max(longestAsked, Fnd::Text16::length(text));
        return Fnd::Text16::length(field.text().utf8()) - range.length + Fnd::Text16::length(text) <= 11;
    };
    ASSERT_TRUE(checked->becomeFirstResponder());
    EXPECT_FALSE(input->paste());
    EXPECT_EQ(checked->text().utf8(), "");
    EXPECT_EQ(longestAsked, bound);

    // A screen that cuts the text to 20 units on every change.
    size_t longestHeld = 0;
    capped->addAction([&] {
        longestHeld = std::max(longestHeld, Fnd::Text16::length(capped->text().utf8()));
        capped->capLength(20);
    }, UI::ControlEventEditingChanged);
    ASSERT_TRUE(capped->becomeFirstResponder());
    EXPECT_TRUE(input->paste());
    EXPECT_EQ(capped->text().utf8(), "12345678901234567890");
    EXPECT_EQ(longestHeld, bound);

    // A reply box that keeps the first 200 units.
    auto delegate = std::make_shared<CappedReplies>();
    replies->setDelegate(delegate);
    ASSERT_TRUE(replies->becomeFirstResponder());
    input->paste();
    EXPECT_EQ(replies->text().utf8(), repeated("1234567890", 20));
    EXPECT_EQ(delegate->longestAsked, bound);
    EXPECT_LE(bytesLaidOutByAFrame(*window), 32u * 1024);
}

}
