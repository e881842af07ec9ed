/*
 * Builds small view trees by hand and checks the order and ownership of subviews, geometry, hit
 * testing, the responder chain, first responder changes, layout and the class registry. Order and
 * hits are read back through accessibility identifiers, so an expected result is a list of short
 * names. Tests that need only views create a TestEnvironment, and those that need a window, a tap
 * or the run loop use UiFixture. Either one is the first local of its test, so it outlives the
 * views made after it. Small subclasses of View record the calls that reach them.
 */
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using UI::View;

// Names run from the backmost subview to the frontmost, the order in which subviews() holds them.
std::vector<std::string> subviewNames(const View& view)
{
    std::vector<std::string> names;
    for (auto& subview : view.subviews())
        names.push_back(subview->accessibilityIdentifier().utf8());
    return names;
}

// The default frame serves the tests in which only order matters. Hit tests pass a real one, since
// they depend on position.
std::shared_ptr<View> namedView(const char* name, Gfx::Rect frame = { 0, 0, 10, 10 })
{
    auto view = View::make(frame);
    view->setAccessibilityIdentifier(name);
    return view;
}

// The views drawn above a layer's plain sublayers follow subview order too.
std::vector<std::string> layerOrder(const View& view)
{
    std::vector<std::string> names;
    // A layer without a view is listed as "layer", which lets an expected list show where a plain
    // sublayer stands among those of the views.
    for (auto& layer : view.layer().sublayers())
        names.push_back(layer->view() ? layer->view()->accessibilityIdentifier().utf8() : std::string("layer"));
    return names;
}

// Runs one tree through a chain of edits, so an expected list depends on the steps before it.
// Inserting a step in the middle changes the lists that follow.
TEST(ViewTree, SubviewOrderOperationsKeepViewsAndLayersInStep)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make({ 0, 0, 100, 100 });
    auto a = namedView("a"), b = namedView("b"), c = namedView("c"), d = namedView("d");
    root->addSubview(a);
    root->layer().addSublayer(UI::Layer::make()); // a plain layer between a and b
    root->addSubview(b);
    root->addSubview(c);
    EXPECT_EQ(layerOrder(*root), (std::vector<std::string> { "a", "layer", "b", "c" }));

    // The index counts subviews, not sublayers. Index 1 lies between a and b, yet d's layer lands
    // at sublayer index 2, directly below b's, because the plain layer already sits after a's.
    root->insertSubview(d, 1);
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "a", "d", "b", "c" }));
    EXPECT_EQ(layerOrder(*root), (std::vector<std::string> { "a", "layer", "d", "b", "c" }));

    root->bringSubviewToFront(a);
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "d", "b", "c", "a" }));
    // Sending to the back goes below the plain layer as well, so the first sublayer is c's and not
    // "layer".
    root->sendSubviewToBack(c);
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "c", "d", "b", "a" }));
    EXPECT_EQ(layerOrder(*root).front(), "c");

    auto e = namedView("e"), f = namedView("f");
    // The new view lands directly beside its reference: e just after d, f just before c. From c,
    // d, b, a this gives f, c, d, e, b, a.
    root->insertSubviewAbove(e, d);
    root->insertSubviewBelow(f, c);
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "f", "c", "d", "e", "b", "a" }));

    // Adding a view that is already a subview moves it to the top.
    root->addSubview(f);
    EXPECT_EQ(subviewNames(*root).back(), "f");

    // Moving to another superview removes it from the first.
    auto other = View::make();
    // No explicit removal comes first. Adding b to the new parent takes it out of root's list, so
    // a view is never in two subview lists here.
    other->addSubview(b);
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "c", "d", "e", "a", "f" }));
    EXPECT_EQ(b->superview(), other);

    // Removal must detach both trees. If only the view went, its layer would stay among root's
    // sublayers, so superview and superlayer are checked separately.
    d->removeFromSuperview();
    EXPECT_EQ(subviewNames(*root), (std::vector<std::string> { "c", "e", "a", "f" }));
    EXPECT_EQ(d->superview(), nullptr);
    EXPECT_EQ(d->layer().superlayer(), nullptr);

    // A view cannot become its own descendant.
    a->addSubview(root);
    // The refused call leaves both sides unchanged: root gains no superview and a gains no
    // subview. Accepting it would close a cycle, since a is already a subview of root.
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(a->subviews().empty());
}

// Two views share tag 101, at different depths, to tell the search orders apart. Depth first
// reaches nested through first before it gets to second, while a search level by level would find
// second.
TEST(ViewTree, ViewWithTagSearchesDepthFirstSelfFirst)
{
    TestSupport::TestEnvironment environment;
    auto root = View::make();
    auto first = View::make(), nested = View::make(), second = View::make();
    root->addSubview(first);
    first->addSubview(nested);
    root->addSubview(second);
    nested->setTag(101);
    second->setTag(101);
    EXPECT_EQ(root->viewWithTag(101), nested);
    // Nothing set a tag on root, so it still has the default 0 and matches itself before its
    // subviews are looked at.
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(7), nullptr);
}

// Covers both directions of the link: a child outlives its parent when somebody else holds it, and
// dies with the parent when nobody does.
TEST(ViewTree, SuperviewIsWeakAndSubviewsAreOwned)
{
    TestSupport::TestEnvironment environment;
    std::weak_ptr<View> weakChild;
    auto child = View::make();
    {
        auto parent = View::make();
        parent->addSubview(child);
        weakChild = parent->subviews().front();
    }
    // The parent is gone; its former subview is still alive and has no superview.
    EXPECT_FALSE(weakChild.expired());
    EXPECT_EQ(child->superview(), nullptr);

    std::weak_ptr<View> weakGrandchild;
    {
        // Locals are destroyed in reverse order, so the grandchild handle goes first and the
        // parent's subview list is the last owner. The weak pointer can only expire if destroying
        // the parent releases that list.
        auto parent = View::make();
        auto grandchild = View::make();
        weakGrandchild = grandchild;
        parent->addSubview(grandchild);
    }
    EXPECT_TRUE(weakGrandchild.expired());
}

// Records what dealloc can still see. The results are static because the object is gone by the
// time a test reads them, and they hold the values of the probe that died last.
class DeallocProbe : public View {
public:
    const char* className() const override { return "DeallocProbe"; }
    void dealloc() override
    {
        // The whole object is still here: the override runs and can read its state.
        seenClassName = className();
        seenTag = tag();
        // The base comes last, after the state has been read, so nothing it tears down can affect
        // the recorded values.
        View::dealloc();
    }
    static inline std::string seenClassName;
    static inline std::int64_t seenTag = 0;
};

// A virtual call made from a base class destructor would no longer reach the override, so seeing
// the subclass name and tag 42 shows that dealloc runs earlier, while the object is complete.
TEST(ViewTree, DeallocRunsOnTheWholeObjectBeforeDestruction)
{
    TestSupport::TestEnvironment environment;
    {
        // The block drops the only reference, so dealloc has run before the checks below.
        auto probe = View::makeView<DeallocProbe>({ 0, 0, 1, 1 });
        probe->setTag(42);
    }
    EXPECT_EQ(DeallocProbe::seenClassName, "DeallocProbe");
    EXPECT_EQ(DeallocProbe::seenTag, 42);
}

// The frame is derived from centre, bounds and transform. The rectangle { 10, 20, 100, 50 } has
// its centre at 10 + 50 = 60 and 20 + 25 = 45, and a transform leaves that centre and the bounds
// alone.
TEST(ViewTree, FrameFollowsCenterBoundsAndTransform)
{
    TestSupport::TestEnvironment environment;
    auto view = View::make({ 10, 20, 100, 50 });
    EXPECT_EQ(view->center(), (Gfx::Point { 60, 45 }));
    view->setTransform(Gfx::AffineTransform::scale(2, 2));
    // Scaling by 2 about the centre gives 200 by 100, so the origin is 60 - 100 = -40 and 45 - 50
    // = -5.
    EXPECT_EQ(view->frame(), (Gfx::Rect { -40, -5, 200, 100 }));
    EXPECT_EQ(view->bounds().size, (Gfx::Size { 100, 50 }));
    // Setting a transform replaces the former one: the box is 50 by 100 and not doubled. The
    // checks allow a tiny error because the cosine of M_PI / 2 is not exactly zero in floating
    // point.
    view->setTransform(Gfx::AffineTransform::rotation(M_PI / 2));
    Gfx::Rect rotated = view->frame();
    EXPECT_NEAR(rotated.width(), 50, 1e-9);
    EXPECT_NEAR(rotated.height(), 100, 1e-9);
    EXPECT_NEAR(rotated.midX(), 60, 1e-9);
}

// The container sits at (100, 100) in the window. The scaled view doubles distances from its
// centre, so its point (30, 20) lies at 20 + 2 * 10 = 40 across and 20 down in the container,
// which is (140, 120) in the window.
TEST(ViewTree, ConvertPointsThroughBoundsOriginsAndTransforms)
{
    UiTests::UiFixture fixture;
    auto container = View::make({ 100, 100, 100, 100 });
    fixture.window->addSubview(container);
    auto scaled = View::make({ 0, 0, 40, 40 }); // centre (20, 20) in the container
    scaled->setTransform(Gfx::AffineTransform::scale(2, 2));
    container->addSubview(scaled);

    struct Case {
        const char* name;
        Gfx::Point point;
        const View* from;
        // Null stands for the window's coordinates.
        const View* to;
        Gfx::Point expected;
    };
    const Case cases[] = {
        { "to the window", { 0, 0 }, container.get(), nullptr, { 100, 100 } },
        { "scaled corner to container", { 0, 0 }, scaled.get(), container.get(), { -20, -20 } },
        { "scaled centre to window", { 20, 20 }, scaled.get(), nullptr, { 120, 120 } },
        { "scaled point to window", { 30, 20 }, scaled.get(), fixture.window.get(), { 140, 120 } },
        { "window to scaled", { 140, 120 }, fixture.window.get(), scaled.get(), { 30, 20 } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Gfx::Point result = c.from->convertPointTo(c.point, c.to);
        EXPECT_NEAR(result.x, c.expected.x, 1e-9);
        EXPECT_NEAR(result.y, c.expected.y, 1e-9);
        // Converting back must return the starting point. Rows with a null target are skipped, as
        // there is no view to call for the way back.
        if (c.to) {
            Gfx::Point back = c.to->convertPointTo(result, c.from);
            EXPECT_NEAR(back.x, c.point.x, 1e-9);
            EXPECT_NEAR(back.y, c.point.y, 1e-9);
        }
    }

    // A scrolled container (bounds origin moved) shifts its content.
    container->setBounds({ 0, 30, 100, 100 });
    Gfx::Point p = scaled->convertPointTo({ 20, 20 }, nullptr);
    // The centre is at y = 20 in the container, the bounds now start at 30, and the container
    // begins at 100 in the window: 100 + 20 - 30 = 90.
    EXPECT_NEAR(p.y, 90, 1e-9);
    // Converting into the container itself ignores the scroll, because its bounds origin only
    // matters on the way out to its superview. The 40 point square doubles about (20, 20) and
    // spans -20 to 60.
    Gfx::Rect r = scaled->convertRectTo({ 0, 0, 40, 40 }, container.get());
    EXPECT_EQ(r, (Gfx::Rect { -20, -20, 80, 80 }));
}

// Accepts points up to 50 to the left of its bounds, enough to cover a child placed at x = -40.
// The other three edges stay as the bounds have them.
class WideTarget : public View {
public:
    // Claims points left of its bounds too.
    bool pointInside(Gfx::Point point, UI::Event*) const override
    {
        return point.x >= -50 && point.x < bounds().width() && point.y >= 0 && point.y < bounds().height();
    }
};

// The views that must be skipped are added after the plain one and share its frame, so they lie on
// top of it. If one of them took the touch, its own name would come back instead of "plain".
TEST(ViewTree, HitTestingSkipsViewsThatCannotTakeTouches)
{
    UiTests::UiFixture fixture;
    auto& window = fixture.window;
    auto base = namedView("base", { 0, 0, 320, 480 });
    window->addSubview(base);

    auto plain = namedView("plain", { 0, 0, 100, 100 });
    auto hidden = namedView("hidden", { 0, 0, 100, 100 });
    hidden->setHidden(true);
    auto faint = namedView("faint", { 0, 0, 100, 100 });
    faint->setAlpha(0.009);
    auto inert = namedView("inert", { 0, 0, 100, 100 });
    inert->setUserInteractionEnabled(false);
    base->addSubview(plain);
    base->addSubview(hidden);
    base->addSubview(faint);
    base->addSubview(inert);

    // A child outside its parent's bounds cannot be hit, unless the parent claims the point.
    auto small = namedView("small", { 200, 0, 50, 50 });
    auto overhang = namedView("overhang", { -40, 0, 30, 30 });
    small->addSubview(overhang);
    base->addSubview(small);
    auto wide = View::makeView<WideTarget>({ 200, 200, 50, 50 });
    wide->setAccessibilityIdentifier("wide");
    auto wideChild = namedView("wideChild", { -40, 0, 30, 30 });
    wide->addSubview(wideChild);
    base->addSubview(wide);

    // A label (interaction off by default) over a view: touches fall through.
    auto under = namedView("under", { 0, 300, 100, 100 });
    base->addSubview(under);
    auto label = UI::Label::make({ 0, 300, 100, 100 });
    base->addSubview(label);

    // Covered: the later sibling wins.
    auto lower = namedView("lower", { 0, 150, 100, 100 });
    auto upper = namedView("upper", { 0, 150, 100, 100 });
    base->addSubview(lower);
    base->addSubview(upper);

    struct Case {
        Gfx::Point point;
        const char* expected;
    };
    // In the coordinates of "small" the second point is (170 - 200, 10) = (-30, 10), outside its
    // bounds, so its child is not asked. For "wide" the fourth is also (-30, 10), which its
    // override accepts, and wideChild then sees (10, 10).
    const Case cases[] = {
        { { 50, 50 }, "plain" },      // hidden, faint and inert views above it are skipped
        { { 170, 10 }, "base" },      // the overhanging child lies outside "small"
        { { 210, 10 }, "small" },
        { { 170, 210 }, "wideChild" }, // pointInside overridden: the outside child is reachable
        { { 50, 350 }, "under" },
        { { 50, 200 }, "upper" },
    };
    for (auto& c : cases) {
        auto hit = window->hitTest(c.point, nullptr);
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->accessibilityIdentifier().utf8(), c.expected) << c.point.x << "," << c.point.y;
    }
    // The window is 320 wide, so x = 400 lies outside and no view is returned, not even the
    // window.
    EXPECT_EQ(window->hitTest({ 400, 10 }, nullptr), nullptr);

    // A transformed view is hit where it is drawn.
    auto turned = namedView("turned", { 100, 400, 100, 20 });
    turned->setTransform(Gfx::AffineTransform::rotation(M_PI / 2));
    base->addSubview(turned);
    // The centre is (150, 410). A quarter turn makes the view 20 wide and 100 tall, covering x
    // from 140 to 160 and y from 360 to 460. The first point is inside that area. The second lies
    // in the unturned rectangle only, so it falls to the base view.
    EXPECT_EQ(window->hitTest({ 150, 370 }, nullptr)->accessibilityIdentifier().utf8(), "turned");
    EXPECT_EQ(window->hitTest({ 110, 410 }, nullptr)->accessibilityIdentifier().utf8(), "base");
}

// A bare responder is enough here, since the chain is checked by object identity and no behaviour
// of a controller is needed.
class ControllerStandIn : public UI::Responder {
};

class ApplicationStandIn : public UI::Responder {
};

TEST(ViewTree, ResponderChainRunsThroughControllersToTheApplication)
{
    UiTests::UiFixture fixture;
    auto application = UI::alloc<ApplicationStandIn>();
    // The application responder is registered on the main screen, not on the window, and the
    // window still has to report it as its next responder.
    UI::Screen::main().setApplicationResponder(application);
    auto controller = UI::alloc<ControllerStandIn>();
    auto root = View::make({ 0, 0, 320, 480 });
    root->setViewController(controller);
    auto child = View::make({ 0, 0, 10, 10 });
    root->addSubview(child);
    fixture.window->addSubview(root);

    EXPECT_EQ(child->nextResponder(), root);
    EXPECT_EQ(root->nextResponder(), controller);
    EXPECT_EQ(fixture.window->nextResponder(), application);

    // The controller is weak: once gone, the root view's next responder is its superview.
    controller.reset();
    EXPECT_EQ(root->nextResponder(), fixture.window);
}

// Counts touches and does not call the base class, so a touch that arrives here is not passed
// further up.
class TouchRecorder : public View {
public:
    void touchesBegan(const UI::TouchSet&, UI::Event*) override { ++began; }
    void touchesEnded(const UI::TouchSet&, UI::Event*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

// The tap at (20, 20) hits the inner view, which handles no touches. Both phases must climb to the
// recorder, and a count of exactly one shows that they arrive once.
TEST(ViewTree, UnhandledTouchesTravelUpTheResponderChain)
{
    UiTests::UiFixture fixture;
    auto recorder = View::makeView<TouchRecorder>({ 0, 0, 200, 200 });
    fixture.window->addSubview(recorder);
    auto inner = View::make({ 10, 10, 50, 50 });
    recorder->addSubview(inner);
    fixture.tap({ 20, 20 });
    EXPECT_EQ(recorder->began, 1);
    EXPECT_EQ(recorder->ended, 1);
}

class EditableView : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

// Wanting to be first responder is not enough. The first call fails only because the view has no
// window yet, and the same call succeeds once it has one.
TEST(ViewTree, FirstResponderNeedsAWindowAndResignsWhenItLeaves)
{
    UiTests::UiFixture fixture;
    auto first = View::makeView<EditableView>({ 0, 0, 10, 10 });
    EXPECT_FALSE(first->becomeFirstResponder());
    fixture.window->addSubview(first);
    EXPECT_TRUE(first->becomeFirstResponder());
    auto second = View::makeView<EditableView>({ 0, 0, 10, 10 });
    fixture.window->addSubview(second);
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    // Leaving the window must clear both the view's own state and the window's reference, or the
    // window would go on pointing at a view outside its tree.
    second->removeFromSuperview();
    EXPECT_FALSE(second->isFirstResponder());
    EXPECT_EQ(fixture.window->firstResponder(), nullptr);
    EXPECT_FALSE(View::make()->becomeFirstResponder());
}

// Counts layout passes and notes the window at the moment of the move hook. The raw pointer owns
// nothing, and it becomes null when the hook runs after removal.
class LayoutCounter : public View {
public:
    void layoutSubviews() override { ++count; }
    void didMoveToWindow() override { windowSeen = window(); }
    int count = 0;
    UI::Window* windowSeen = nullptr;
};

// Layout requests are only noted, and the run loop carries them out later. Two requests in one
// turn cost a single pass, so the count goes from 1 to 2 and not to 3.
TEST(ViewTree, LayoutRunsOnTheNextTurnOnceAndMoveHooksSeeTheWindow)
{
    UiTests::UiFixture fixture;
    auto view = View::makeView<LayoutCounter>({ 0, 0, 10, 10 });
    fixture.window->addSubview(view);
    EXPECT_EQ(view->windowSeen, fixture.window.get());
    fixture.loop().runUntilIdle();
    EXPECT_EQ(view->count, 1);
    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->count, 1);
    fixture.loop().runUntilIdle();
    EXPECT_EQ(view->count, 2);
    view->setFrame({ 0, 0, 20, 10 }); // a new size asks for layout
    // This lays out at once, without a turn of the loop, which is why the count can be read on the
    // next line.
    view->layoutIfNeeded();
    EXPECT_EQ(view->count, 3);
    view->removeFromSuperview();
    EXPECT_EQ(view->windowSeen, nullptr);
}

TEST(ViewTree, ClassDefaultsAndRegistry)
{
    TestSupport::TestEnvironment environment;
    auto label = UI::Label::make();
    EXPECT_FALSE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), Gfx::LineBreakMode::TruncateTail);
    EXPECT_FALSE(UI::ImageView::make()->isUserInteractionEnabled());
    EXPECT_FALSE(View::make()->clipsToBounds());

    auto& registry = UI::ClassRegistry::shared();
    // The registry is asked by class name, and the object must report that same name. The names
    // are compared as text because className returns a plain character pointer.
    for (const char* name : { "UIView", "UILabel", "UIButton", "UIImageView", "UIWindow" }) {
        auto object = registry.make(name);
        ASSERT_TRUE(object) << name;
        EXPECT_STREQ(object->className(), name);
    }
    EXPECT_EQ(registry.make("NoSuchClass"), nullptr);
    // A class added at run time is made by its own factory. The kind check must follow the
    // inheritance from View, because the probe's className alone never says "UIView".
    registry.add("DeallocProbe", [] { return View::makeView<DeallocProbe>(); });
    auto made = registry.make("DeallocProbe");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isKindOfClassNamed("UIView"));
    EXPECT_FALSE(made->isKindOfClassNamed("UILabel"));
}

}
