#include "platform/desktop/DesktopPasteboard.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/EditMenu.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/Text16.h"
#include "platform/services/ServiceOverrides.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/DesktopShown.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AppTextEditingTests {

using Key = TestSupport::DesktopKey;
using Mouse = TestSupport::DesktopMouse;

// A screen with a text field, a password field and a comment box 100 points high, and the
// desktop's clipboard as the pasteboard.
class TextScreen : public testing::Test {
protected:
    void SetUp() override
    {
        Svc::ServiceOverrides::shared().pasteboard = std::make_shared<Desk::DesktopPasteboard>();
        window = UI::Window::make();
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
        auto root = UI::ViewController::make();
        UI::setRootViewController(*window, root);
        field = UI::TextField::make({ 20, 100, 300, 40 });
        password = UI::TextField::make({ 20, 160, 300, 40 });
        password->setSecureTextEntry(true);
        comment = UI::TextView::make({ 20, 240, 300, 100 });
        comment->setFont(Gfx::Font::system(13));
        for (auto& view : std::vector<std::shared_ptr<UI::View>> { field, password, comment }) {
            view->setBackgroundColor(Gfx::Color::whiteColor());
            root->view()->addSubview(view);
        }
        settle();
    }
    void settle() { ASSERT_TRUE(driver->runUntilIdle()); }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<UI::TextField> field;
    std::shared_ptr<UI::TextField> password;
    std::shared_ptr<UI::TextView> comment;
};

class TextEditingTest : public TestSupport::DesktopShown<TextScreen> {
protected:
    // What another reader of the desktop's clipboard finds there.
    static std::string clipboard()
    {
        Fnd::Str text = Desk::DesktopPasteboard().string();
        return text.isNil() ? "" : text.utf8();
    }
    static void setClipboard(const std::string& text) { Desk::DesktopPasteboard().setString(Fnd::Str(text)); }

    // A point of the view's bounds in the window.
    Gfx::Point at(const std::shared_ptr<UI::View>& view, Gfx::Point point) { return view->convertPointTo(point, nullptr); }
    // The window point of the caret before `index` of a text input.
    template<class Input>
    Gfx::Point caretPoint(const std::shared_ptr<Input>& input, size_t index)
    {
        Gfx::Rect caret = input->caretRectAt(index);
        return at(input, { caret.x(), caret.midY() });
    }
    void keys(const std::vector<Key>& pressed)
    {
        for (Key key : pressed)
            TestSupport::pushKey(*desktop, key);
        desktop->pumpEvents();
        settle();
    }
    void typeText(const std::string& text)
    {
        TestSupport::pushText(*desktop, text);
        desktop->pumpEvents();
        settle();
    }
    // The left button pressed at `from`, moved to `to` in steps a frame apart, released.
    void drag(Gfx::Point from, Gfx::Point to, int steps = 8)
    {
        driver->advance(1);
        TestSupport::pushMouse(*desktop, Mouse::Down, int(from.x), int(from.y));
        desktop->pumpEvents();
        for (int i = 1; i <= steps; ++i) {
            driver->advance(1.0 / 60);
            double t = double(i) / steps;
            TestSupport::pushMouse(
                *desktop, Mouse::Move, int(from.x + (to.x - from.x) * t), int(from.y + (to.y - from.y) * t));
            desktop->pumpEvents();
        }
        TestSupport::pushMouse(*desktop, Mouse::Up, int(to.x), int(to.y));
        desktop->pumpEvents();
        settle();
    }
    // Whether the caret of the comment box lies within what it shows.
    bool caretShown()
    {
        Gfx::Rect caret = comment->caretRectAt(comment->selectedRange().end());
        Gfx::Rect shown = comment->bounds();
        return caret.minY() >= shown.minY() - 0.5 && caret.maxY() <= shown.maxY() + 0.5;
    }
    void rightClick(Gfx::Point point)
    {
        TestSupport::pushMouseClick(*desktop, int(point.x), int(point.y), true);
        desktop->pumpEvents();
        settle();
    }
    std::vector<std::string> menuTitles()
    {
        auto menu = desktop->input().editMenu();
        return menu ? Desk::EditMenu::titles(*menu) : std::vector<std::string> {};
    }
    void clickItem(const std::string& title)
    {
        auto menu = desktop->input().editMenu();
        ASSERT_TRUE(menu);
        auto item = Desk::EditMenu::item(*menu, title);
        ASSERT_TRUE(item) << title;
        // (Buttons take no second tap within 0.2 s.)
        driver->advance(0.5);
        click(item);
    }
    // Pixels of the window within the view's frame that show the selection's highlight.
    int highlighted(const std::shared_ptr<UI::View>& view)
    {
        desktop->present(true);
        Gfx::Bitmap shown = desktop->readPixels();
        Gfx::Rect frame = view->convertRectTo(view->bounds(), nullptr);
        int count = 0;
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y) {
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x) {
                auto pixel = shown.rgba(x, y);
                if (pixel.b > 200 && pixel.r < 215 && pixel.b - pixel.r > 40)
                    ++count;
            }
        }
        return count;
    }
};

// 40 lines of a review pasted into the comment box: five lines show, the caret at the end is in
// view, and the wheel and a drag move the text within its range.
TEST_F(TextEditingTest, ALongPasteThenTheWheelAndADragScrollTheCommentBox)
{
    std::string review;
    for (int i = 1; i <= 40; ++i)
        review += "第" + std::to_string(i) + "行 the game is fun\n";
    setClipboard(review);
    click(comment);
    ASSERT_TRUE(comment->isFirstResponder());
    press(Key::CtrlV);
    ASSERT_EQ(comment->text().utf8(), review);
    const double end = comment->maximumContentOffset().y;
    EXPECT_GT(comment->contentSize().height, 40 * 13.0);
    EXPECT_EQ(comment->contentOffset().y, end) << "the caret at the end is in view";
    EXPECT_TRUE(caretShown());

    const Gfx::Point over = at(comment, comment->bounds().center());
    TestSupport::pushWheel(*desktop, int(over.x), int(over.y), 2);
    desktop->pumpEvents();
    settle();
    EXPECT_EQ(comment->contentOffset().y, end - 2 * Desk::InputRouter::wheelStep);
    TestSupport::pushWheel(*desktop, int(over.x), int(over.y), 100);
    desktop->pumpEvents();
    settle();
    EXPECT_EQ(comment->contentOffset().y, 0) << "stops at the top";
    TestSupport::pushWheel(*desktop, int(over.x), int(over.y), -1);
    desktop->pumpEvents();
    settle();
    EXPECT_EQ(comment->contentOffset().y, Desk::InputRouter::wheelStep);

    // A drag upwards shows what is further down, as a finger does.
    const double before = comment->contentOffset().y;
    drag(over, { over.x, over.y - 60 });
    driver->advance(3);
    settle();
    EXPECT_GT(comment->contentOffset().y, before + 30);
    EXPECT_LE(comment->contentOffset().y, end);
    EXPECT_EQ(comment->text().utf8(), review) << "scrolling changes no text";
}

// Typing at the end of a full comment box keeps the caret in view, also after the wheel moved
// the text away from it.
TEST_F(TextEditingTest, TypingAtTheEndKeepsTheCaretInView)
{
    click(comment);
    ASSERT_TRUE(comment->isFirstResponder());
    for (int i = 1; i <= 12; ++i) {
        typeText("line " + std::to_string(i));
        press(Key::Return);
        EXPECT_TRUE(caretShown()) << "after line " << i;
    }
    EXPECT_GT(comment->contentOffset().y, 0);
    const Gfx::Point over = at(comment, comment->bounds().center());
    TestSupport::pushWheel(*desktop, int(over.x), int(over.y), 20);
    desktop->pumpEvents();
    settle();
    ASSERT_EQ(comment->contentOffset().y, 0);
    ASSERT_FALSE(caretShown());
    typeText("!");
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(comment->contentOffset().y, comment->maximumContentOffset().y);
}

// The editing keys of a focused field or comment box: what the clipboard and the input hold
// afterwards.
TEST_F(TextEditingTest, TheEditingKeysSelectCopyAndCut)
{
    enum Target { Field, Password, Comment };
    struct Case {
        const char* what;
        Target target;
        std::string text;
        std::vector<Key> keys;
        std::string typed;
        std::string clipboard;
        std::string held;
    };
    const std::string before = "before";
    const Case cases[] = {
        { "Ctrl+A, Ctrl+C copies all of a field", Field, "zentho 礼包", { Key::CtrlA, Key::CtrlC }, "", "zentho 礼包", "zentho 礼包" },
        { "Ctrl+X cuts it", Field, "zentho 礼包", { Key::CtrlA, Key::CtrlX }, "", "zentho 礼包", "" },
        { "Ctrl+C without a selection copies nothing", Field, "zentho", { Key::CtrlC, Key::CtrlX }, "", before, "zentho" },
        { "Shift+Left takes a surrogate pair as one character", Field, "abc😀", { Key::ShiftLeft, Key::ShiftLeft, Key::CtrlC }, "", "c😀", "abc😀" },
        { "Shift+Right gives back what Shift+Left took", Field, "abcd", { Key::ShiftLeft, Key::ShiftLeft, Key::ShiftRight, Key::CtrlX }, "", "d", "abc" },
        { "Shift+Home selects to the start", Field, "one two", { Key::Left, Key::ShiftHome, Key::CtrlX }, "", "one tw", "o" },
        { "Left moves the caret; typing goes there", Field, "ac", { Key::Left }, "b", before, "abc" },
        { "typing replaces the selection", Field, "old", { Key::CtrlA }, "new", before, "new" },
        { "Left ends a selection at its start", Field, "xyz", { Key::CtrlA, Key::Left }, "_", before, "_xyz" },
        { "a password copies nothing", Password, "secret1", { Key::CtrlA, Key::CtrlC }, "", before, "secret1" },
        { "a password cuts nothing", Password, "secret1", { Key::CtrlA, Key::CtrlX }, "", before, "secret1" },
        { "Ctrl+A, Ctrl+C copies all of a comment", Comment, "one\ntwo", { Key::CtrlA, Key::CtrlC }, "", "one\ntwo", "one\ntwo" },
        { "Shift+Up selects up to the same place a line above", Comment, "abc\nabc", { Key::ShiftUp, Key::CtrlX }, "", "\nabc", "abc" },
        { "Shift+Up on the first line selects to the start", Comment, "first", { Key::ShiftUp, Key::CtrlC }, "", "first", "first" },
        { "Shift+Down after Home selects the line", Comment, "one\ntwo\nthree", { Key::Home, Key::ShiftDown, Key::CtrlX }, "", "three", "one\ntwo\n" },
        { "End, then typing, in the middle of a comment", Comment, "ab\ncd", { Key::CtrlA, Key::Left, Key::End }, "!", before, "ab!\ncd" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // (Apart in time, so that no click counts as a double click.)
        driver->advance(1);
        auto input = c.target == Field ? std::static_pointer_cast<UI::View>(field)
            : c.target == Password     ? std::static_pointer_cast<UI::View>(password)
                                       : std::static_pointer_cast<UI::View>(comment);
        if (auto responder = window->firstResponder())
            responder->resignFirstResponder();
        if (c.target == Comment)
            comment->setText(Fnd::Str(c.text));
        else
            std::static_pointer_cast<UI::TextField>(input)->setText(Fnd::Str(c.text));
        setClipboard(before);
        click(input);
        ASSERT_TRUE(input->isFirstResponder());
        keys(c.keys);
        if (!c.typed.empty())
            typeText(c.typed);
        EXPECT_EQ(clipboard(), c.clipboard);
        EXPECT_EQ((c.target == Comment ? comment->text() : std::static_pointer_cast<UI::TextField>(input)->text()).utf8(), c.held);
    }
}

// Refuses every change; counts what it was asked.
class Unchangeable : public UI::TextViewDelegate {
public:
    bool shouldChangeTextInRange(UI::TextView&, Gfx::TextRange, const std::string&) override
    {
        ++asked;
        return false;
    }
    int asked = 0;
};

// A cut is a change like typing: the comment box's delegate may refuse it, and then the
// clipboard keeps what it held.
TEST_F(TextEditingTest, ACutTheCheckRefusesLeavesTextAndClipboard)
{
    auto delegate = std::make_shared<Unchangeable>();
    comment->setDelegate(delegate);
    comment->setText(Fnd::Str("kept"));
    setClipboard("before");
    click(comment);
    keys({ Key::CtrlA, Key::CtrlX });
    EXPECT_EQ(delegate->asked, 1);
    EXPECT_EQ(comment->text().utf8(), "kept");
    EXPECT_EQ(clipboard(), "before");
}

// The edit menu of a right click offers select and select all, then cut and copy for the
// selection, beside paste; a password offers neither cut nor copy.
TEST_F(TextEditingTest, TheEditMenuSelectsCopiesAndCuts)
{
    using Menu = Desk::EditMenu;
    field->setText(Fnd::Str("hello world"));
    setClipboard("x");
    const Gfx::Point onField = at(field, { 30, 20 });
    rightClick(onField);
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(menuTitles(), (std::vector<std::string> { Menu::selectTitle, Menu::selectAllTitle, Menu::pasteTitle }));
    // Select all: the menu shows again, for what follows.
    clickItem(Menu::selectAllTitle);
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 0, 11 }));
    EXPECT_EQ(menuTitles(), (std::vector<std::string> { Menu::cutTitle, Menu::copyTitle, Menu::pasteTitle }));
    clickItem(Menu::copyTitle);
    EXPECT_EQ(clipboard(), "hello world");
    EXPECT_FALSE(desktop->input().editMenu());

    // Select: the word under the pointer; then cut.
    field->setSelectedRange({ 11, 0 });
    rightClick(onField);
    clickItem(Menu::selectTitle);
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 0, 5 }));
    clickItem(Menu::cutTitle);
    EXPECT_EQ(clipboard(), "hello");
    EXPECT_EQ(field->text().utf8(), " world");

    // An empty field with an empty clipboard: no menu.
    field->setText(Fnd::Str(""));
    setClipboard("");
    rightClick(onField);
    EXPECT_FALSE(desktop->input().editMenu());

    password->setText(Fnd::Str("secret"));
    setClipboard("x");
    rightClick(at(password, { 30, 20 }));
    clickItem(Menu::selectAllTitle);
    EXPECT_EQ(password->selectedRange(), (Gfx::TextRange { 0, 6 }));
    EXPECT_EQ(menuTitles(), (std::vector<std::string> { Menu::pasteTitle }));
    EXPECT_EQ(clipboard(), "x");
}

// A drag across a field selects; a double click on the comment box selects a word, and a drag
// that begins on it moves its nearer end instead of scrolling. The selection is drawn.
TEST_F(TextEditingTest, DragsAndDoubleClicksSelectAndTheSelectionIsDrawn)
{
    field->setText(Fnd::Str("drag to select"));
    click(field);
    EXPECT_EQ(highlighted(field), 0);
    drag(caretPoint(field, 5), caretPoint(field, 14));
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 5, 9 }));
    EXPECT_GT(highlighted(field), 200);
    keys({ Key::CtrlC });
    EXPECT_EQ(clipboard(), "to select");

    std::string text = "alpha beta gamma\n";
    for (int i = 0; i < 20; ++i)
        text += "more lines below\n";
    comment->setText(Fnd::Str(text));
    comment->setContentOffset({ 0, 0 });
    click(comment);
    EXPECT_EQ(highlighted(comment), 0);
    const Gfx::Point onBeta = caretPoint(comment, 8);
    clickAt(onBeta, 2);
    EXPECT_EQ(comment->selectedRange(), (Gfx::TextRange { 6, 4 }));
    EXPECT_GT(highlighted(comment), 100);
    // From the end of "beta" to the end of "gamma": the start stays.
    drag(caretPoint(comment, 10), caretPoint(comment, 16));
    EXPECT_EQ(comment->selectedRange(), (Gfx::TextRange { 6, 10 }));
    EXPECT_EQ(comment->contentOffset().y, 0);
    keys({ Key::CtrlC });
    EXPECT_EQ(clipboard(), "beta gamma");
    // A click places the caret; a drag off the selection scrolls.
    driver->advance(1);
    clickAt(caretPoint(comment, 2));
    EXPECT_EQ(comment->selectedRange(), (Gfx::TextRange { 2, 0 }));
    EXPECT_EQ(highlighted(comment), 0);
    drag(at(comment, { 150, 80 }), at(comment, { 150, 20 }));
    EXPECT_GT(comment->contentOffset().y, 30);
    EXPECT_EQ(comment->selectedRange(), (Gfx::TextRange { 2, 0 }));
}


// A drag that begins on a selection of one character moves its nearer end, as on a longer one.
TEST_F(TextEditingTest, ADragOnAOneCharacterSelectionMovesItsEnd)
{
    comment->setText(Fnd::Str("alpha beta gamma"));
    comment->setContentOffset({ 0, 0 });
    click(comment);
    driver->advance(1);
    clickAt(caretPoint(comment, 6));
    keys({ Key::ShiftRight });
    ASSERT_EQ(comment->selectedRange(), (Gfx::TextRange { 6, 1 }));
    const Gfx::Point from = caretPoint(comment, 6);
    const Gfx::Point to = caretPoint(comment, 7);
    drag({ (from.x + to.x) / 2, from.y }, caretPoint(comment, 16));
    EXPECT_GT(comment->selectedRange().length, 1u);
}

// The arrows, Home, End and Backspace in a field and in the comment box stop only where the
// layout places a caret (and a click puts it), never inside a character a person sees as one;
// in some scripts Backspace takes the last code point of a character back.
TEST_F(TextEditingTest, TheEditingKeysStopWhereTheLayoutPlacesTheCaret)
{
    struct Case {
        const char* what;
        std::string text;
        // The caret's stops from the start to the end, in UTF-16 units.
        std::vector<size_t> stops;
        // What Backspace at the end leaves.
        std::string afterBackspace;
    };
    const Case cases[] = {
        { "two flags", "🇨🇳🇯🇵", { 0, 4, 8 }, "🇨🇳" },
        { "a flag after a letter", "x🇯🇵", { 0, 1, 5 }, "x" },
        { "a Hangul syllable written as jamo", "x\u1100\u1161\u11A8", { 0, 1, 4 }, "x\u1100\u1161" },
        { "Devanagari ki", "x\u0915\u093F", { 0, 1, 3 }, "x\u0915" },
        { "a letter and its accent", "xe\u0301", { 0, 1, 3 }, "x" },
        { "a family joined", "👨\u200D👩\u200D👧", { 0, 8 }, "" },
        { "a skin tone", "a👍\U0001F3FD", { 0, 1, 5 }, "a" },
        { "a line break of two", "a\r\nb", { 0, 1, 3, 4 }, "a\r\n" },
        { "plain letters", "ab", { 0, 1, 2 }, "a" },
    };
    for (const auto& c : cases) {
        for (bool inField : { true, false }) {
            SCOPED_TRACE(std::string(c.what) + (inField ? " in a field" : " in the comment box"));
            if (inField && c.text.find('\n') != std::string::npos)
                continue;
            std::shared_ptr<UI::View> view = inField ? std::static_pointer_cast<UI::View>(field) : std::static_pointer_cast<UI::View>(comment);
            std::shared_ptr<UI::TextInput> input = inField ? std::static_pointer_cast<UI::TextInput>(field) : std::static_pointer_cast<UI::TextInput>(comment);
            auto setText = [&](const std::string& text) { inField ? field->setText(Fnd::Str(text)) : comment->setText(Fnd::Str(text)); };
            driver->advance(1);
            if (auto responder = window->firstResponder())
                responder->resignFirstResponder();
            setText(c.text);
            click(view);
            ASSERT_TRUE(view->isFirstResponder());
            const size_t length = c.stops.back();
            ASSERT_EQ(input->selectedRange(), (Gfx::TextRange { length, 0 }));
            std::vector<size_t> leftward { length };
            for (size_t i = 1; i < c.stops.size() + 1; ++i) {
                press(Key::Left);
                leftward.insert(leftward.begin(), input->selectedRange().location);
            }
            EXPECT_EQ(std::vector<size_t>(leftward.begin() + 1, leftward.end()), c.stops) << "Left";
            if (c.text.find('\n') == std::string::npos) {
                press(Key::End);
                EXPECT_EQ(input->selectedRange(), (Gfx::TextRange { length, 0 })) << "End";
                press(Key::Home);
                EXPECT_EQ(input->selectedRange(), (Gfx::TextRange { 0, 0 })) << "Home";
            }
            std::vector<size_t> rightward { 0 };
            for (size_t i = 1; i < c.stops.size() + 1; ++i) {
                press(Key::Right);
                rightward.push_back(input->selectedRange().location);
            }
            EXPECT_EQ(std::vector<size_t>(rightward.begin(), rightward.end() - 1), c.stops) << "Right";
            // Shift+Left selects the last character whole.
            keys({ Key::ShiftLeft });
            EXPECT_EQ(input->selectedRange(), (Gfx::TextRange { c.stops[c.stops.size() - 2], length - c.stops[c.stops.size() - 2] }));
            // A click on the far side of each character puts the caret at a stop too (the
            // selection let go first: a press on it begins a drag).
            press(Key::Right);
            for (size_t stop : c.stops) {
                driver->advance(1);
                Gfx::Rect caret = input->caretRectAt(stop);
                clickAt(at(view, { caret.x(), caret.midY() }));
                EXPECT_EQ(input->selectedRange(), (Gfx::TextRange { stop, 0 })) << "a click at stop " << stop;
            }
            keys({ Key::Right, Key::Right, Key::Right, Key::Right, Key::Backspace });
            EXPECT_EQ(input->text().utf8(), c.afterBackspace) << "Backspace";
        }
    }
}

// End in a field holding a long text goes to its end, beyond what the field shows; Home back to
// its start.
TEST_F(TextEditingTest, EndInAFieldReachesTheEndOfALongText)
{
    auto repeated = [](const std::string& piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        { "one unbroken word", repeated("x", 5000) },
        { "Latin prose", repeated("lorem ipsum ", 500) },
        { "Chinese prose", repeated("礼包领取，", 1000) },
        { "past a piece of two hundred and fifty-six units", repeated("y", 300) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver->advance(1);
        if (auto responder = window->firstResponder())
            responder->resignFirstResponder();
        field->setText(Fnd::Str(c.text));
        click(field);
        const size_t length = Fnd::Text16::length(c.text);
        keys({ Key::Home, Key::End });
        EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { length, 0 }));
        typeText("!");
        EXPECT_EQ(field->text().utf8(), c.text + "!");
        keys({ Key::Home });
        EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 0, 0 }));
    }
}

// A double click selects a word, but all of a password: its words would show its make-up.
TEST_F(TextEditingTest, ADoubleClickInAPasswordSelectsAllOfIt)
{
    struct Case {
        const char* what;
        bool secure;
        std::string text;
        Gfx::TextRange selected;
    };
    const Case cases[] = {
        { "a field's word", false, "hello world", { 0, 5 } },
        { "a password with a space", true, "hello world", { 0, 11 } },
        { "a password of letters, digits and marks", true, "abc123!@#xyz", { 0, 12 } },
        { "a password of one word", true, "secret", { 0, 6 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver->advance(1);
        auto input = c.secure ? password : field;
        input->setText(Fnd::Str(c.text));
        clickAt(at(input, { 12, 20 }), 2);
        EXPECT_EQ(input->selectedRange(), c.selected);
    }
    // The edit menu's select does the same.
    driver->advance(1);
    password->setText(Fnd::Str("two words"));
    password->setSelectedRange({ 9, 0 });
    setClipboard("x");
    rightClick(at(password, { 12, 20 }));
    clickItem(Desk::EditMenu::selectTitle);
    EXPECT_EQ(password->selectedRange(), (Gfx::TextRange { 0, 9 }));
}

// Cuts the text to its first 500 units after each change, as the comment screens do.
class CutsAt500 : public UI::TextViewDelegate {
public:
    void textViewDidChange(UI::TextView& view) override
    {
        if (Fnd::Text16::length(view.text().utf8()) > 500)
            view.setText(Fnd::Str(Fnd::Text16::substringTo(view.text().utf8(), 500)));
    }
};

// A paste longer than the box takes, cut by the screen, leaves the offset within what remains
// and the caret in view; so does a text set shorter after the box scrolled.
TEST_F(TextEditingTest, AfterAPasteTheScreenCutsTheBoxShowsItsCaret)
{
    auto delegate = std::make_shared<CutsAt500>();
    comment->setDelegate(delegate);
    auto lines = [](const std::string& line, int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += line + std::to_string(i) + "\n";
        return text;
    };
    std::string unbroken(3000, 'w');
    struct Case {
        const char* what;
        std::string pasted;
    };
    const Case cases[] = {
        { "300 short lines", lines("line ", 300) },
        { "Chinese lines", lines("第一行的评论，游戏很好玩", 200) },
        { "one unbroken line", unbroken },
        { "a review just over the bound", lines("the game is fun and the gifts are many ", 13) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver->advance(1);
        if (auto responder = window->firstResponder())
            responder->resignFirstResponder();
        comment->setText(Fnd::Str(""));
        setClipboard(c.pasted);
        click(comment);
        press(Key::CtrlV);
        ASSERT_EQ(Fnd::Text16::length(comment->text().utf8()), 500u);
        EXPECT_LE(comment->contentOffset().y, comment->maximumContentOffset().y);
        EXPECT_GE(comment->contentOffset().y, comment->minimumContentOffset().y);
        EXPECT_TRUE(caretShown());
        EXPECT_GT(comment->contentOffset().y, 0) << "the caret at the end of a long text is below the top";
    }
    // Set shorter while scrolled to the end and editing.
    comment->setText(Fnd::Str("short"));
    EXPECT_EQ(comment->contentOffset().y, comment->minimumContentOffset().y);
    EXPECT_TRUE(caretShown());
}

// Escape closes an open edit menu and does nothing else: the screen stays, the text and the
// selection are as they were; the next Escape goes back.
TEST_F(TextEditingTest, EscapeClosesTheEditMenuAndNothingElse)
{
    auto first = UI::ViewController::make();
    auto second = UI::ViewController::make();
    auto navigation = UI::NavigationController::make(first);
    UI::setRootViewController(*window, navigation);
    navigation->pushViewController(second, false);
    settle();
    for (auto& view : std::vector<std::shared_ptr<UI::View>> { field, password, comment })
        second->view()->addSubview(view);
    settle();
    struct Case {
        const char* what;
        std::shared_ptr<UI::View> view;
        std::string text;
    };
    const Case cases[] = {
        { "a field", field, "hello world" },
        { "a password", password, "secret" },
        { "the comment box", comment, "one\ntwo" },
    };
    setClipboard("x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver->advance(1);
        auto input = std::dynamic_pointer_cast<UI::TextInput>(c.view);
        c.view == comment ? comment->setText(Fnd::Str(c.text)) : std::static_pointer_cast<UI::TextField>(c.view)->setText(Fnd::Str(c.text));
        rightClick(at(c.view, { 30, 20 }));
        ASSERT_TRUE(desktop->input().editMenu());
        const Gfx::TextRange selected = input->selectedRange();
        press(Key::Escape);
        EXPECT_FALSE(desktop->input().editMenu());
        EXPECT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_TRUE(c.view->isFirstResponder());
        EXPECT_EQ(input->text().utf8(), c.text);
        EXPECT_EQ(input->selectedRange(), selected);
    }
    press(Key::Escape);
    driver->advance(1);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}
