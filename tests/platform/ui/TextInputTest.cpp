/*
 * Checks the editing rules that text fields and text views follow: composition, typing at the
 * caret, arrow motions, word selection, copy and cut, and the events and keyboard notifications
 * that go with them. A test calls the input methods directly, as a keyboard or an input method
 * would, then reads back the text and the selected or marked range. Ranges are a start and a
 * length in UTF-16 units, so an emoji outside the basic plane counts as two. The change hook,
 * where one is set, can refuse an edit before it happens, and the refused call then returns false
 * or nothing. Keyboard state and the notification center are shared objects, so observers are
 * removed before their test ends.
 */
#include "platform/foundation/Json.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text set from a nil string reads back as an empty string that isn't nil, so callers can use it
// without a check. "abc" goes in first so that the nil string has something to clear.
TEST(TextInput, AFieldsTextIsNeverNil)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    EXPECT_FALSE(field->text().isNil());
    EXPECT_EQ(field->text(), "");
    field->setText("abc");
    field->setText(Fnd::Str());
    EXPECT_FALSE(field->text().isNil());
    EXPECT_EQ(field->text(), "");
}

// An input method composes in place: the marked part changes, shrinks and is committed, each
// change reported, and any other change of the text ends the composition.
TEST(TextInput, ACompositionIsMarkedUntilCommitted)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    std::vector<std::string> changes;
    // The star is added when the composition is still open at the moment of the event, so the list
    // shows both the text and the marked state after each change.
    field->addAction([&] { changes.push_back(field->text().utf8() + (field->hasMarkedText() ? "*" : "")); },
        UI::ControlEventEditingChanged);
    // Setting text from code sends no editing-changed event: "ab" alone is missing from the list
    // compared below.
    field->setText("ab");
    EXPECT_TRUE(field->setMarkedText("x"));
    EXPECT_TRUE(field->setMarkedText("xi"));
    // The marked part starts after "ab", at 2, and "xi" is 2 long; the second call replaced "x"
    // rather than adding to it.
    EXPECT_EQ(field->markedTextRange(), (Gfx::TextRange { 2, 2 }));
    // Deletes within the composition, from "xi" to "x", and leaves it open.
    field->deleteBackward();
    // Inserted text takes the place of the marked "x" and commits, so the result is "ab喜", not
    // "abx喜".
    EXPECT_TRUE(field->insertText("喜"));
    EXPECT_EQ(changes, (std::vector<std::string> { "abx*", "abxi*", "abx*", "ab喜" }));
    EXPECT_FALSE(field->hasMarkedText());

    EXPECT_TRUE(field->setMarkedText("z"));
    EXPECT_TRUE(field->setMarkedText(""));
    EXPECT_FALSE(field->hasMarkedText()) << "an emptied composition ends";
    EXPECT_EQ(field->text(), "ab喜");
    EXPECT_TRUE(field->setMarkedText("z"));
    // Replacing the text from code also drops the composition; otherwise "d" would be typed over a
    // stale marked range.
    field->setText("c");
    EXPECT_FALSE(field->hasMarkedText());
    EXPECT_TRUE(field->insertText("d"));
    EXPECT_EQ(field->text(), "cd") << "typed at the end once the composition is gone";

    // The length hook is asked for marked text too.
    field->shouldChangeCharacters = [](UI::TextField&, Gfx::TextRange, const std::string& replacement) { return replacement != "no"; };
    EXPECT_FALSE(field->setMarkedText("no"));
    EXPECT_FALSE(field->hasMarkedText());
}

TEST(TextInput, EditingEventsKeyboardNotificationsAndLengthCap)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 200, 40 });
    fixture.window->addSubview(field);
    std::vector<std::string> events;
    field->addAction([&] { events.push_back("begin"); }, UI::ControlEventEditingDidBegin);
    field->addAction([&] { events.push_back("changed"); }, UI::ControlEventEditingChanged);
    field->addAction([&] { events.push_back("end"); }, UI::ControlEventEditingDidEnd);
    // The delegate caps the text at 4 UTF-16 units, as screens do for codes.
    field->shouldChangeCharacters = [](UI::TextField& f, Gfx::TextRange range, const std::string& replacement) {
        return Fnd::Text16::length(f.text().utf8()) - range.length + Fnd::Text16::length(replacement) <= 4;
    };

    std::vector<std::pair<std::string, double>> posted;
    auto& center = Fnd::NotificationCenter::defaultCenter();
    auto token = center.addObserver("", nullptr, [&](const Fnd::Notification& n) {
        // rfind with position 0 matches at the start alone, so this is a prefix test that keeps
        // other notifications out of the list.
        if (n.name.rfind("UIKeyboard", 0) == 0)
            posted.emplace_back(n.name, n.userInfo[UI::Keyboard::durationKey].doubleValue());
    });

    // The tap makes the field first responder, which brings up the keyboard and sends the begin
    // event.
    fixture.tap({ 10, 10 });
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(UI::Keyboard::shared().isVisible());
    EXPECT_TRUE(field->insertText("12"));
    EXPECT_TRUE(field->insertText("中文"));
    // The refused insertion leaves the text alone and sends no event: the three "changed" entries
    // below are the two insertions and the deletion.
    EXPECT_FALSE(field->insertText("5"));
    EXPECT_EQ(field->text(), "12中文");
    field->deleteBackward();
    EXPECT_EQ(field->text(), "12中");

    field->setSecureTextEntry(true);
    // One bullet for each of the three characters in "12中"; the stored text is not altered.
    EXPECT_EQ(field->displayText(), "\u2022\u2022\u2022");

    // A taller keyboard while shown moves its frame; the same height posts nothing.
    std::vector<double> changedTops;
    auto changes = center.addObserver(UI::Keyboard::willChangeFrameNotification, nullptr, [&](const Fnd::Notification& n) {
        EXPECT_EQ(n.userInfo[UI::Keyboard::curveKey].intValue(), UI::Keyboard::systemCurve);
        // Element 1 of the end frame is its y, the top edge of the keyboard.
        changedTops.push_back(n.userInfo[UI::Keyboard::frameEndKey][1].doubleValue());
    });
    double height = UI::Keyboard::shared().height();
    UI::Keyboard::shared().setHeight(height + 40);
    // The same height a second time, so no notification and no third entry in the list.
    UI::Keyboard::shared().setHeight(height + 40);
    UI::Keyboard::shared().setHeight(height);
    center.removeObserver(changes);
    // The hidden keyboard starts at the bottom of the screen, so a shown one has its top at that y
    // less its height. With a bottom of 812 and a height of 300, the tops would be 472 and then
    // 512.
    double screenHeight = UI::Keyboard::shared().hiddenFrame().y();
    EXPECT_EQ(changedTops, (std::vector<double> { screenHeight - height - 40, screenHeight - height }));

    field->resignFirstResponder();
    // Lets the hide animation finish; the did-hide notification comes at its end, not at the call.
    fixture.loop().advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string> { "begin", "changed", "changed", "changed", "end" }));
    // Each frame change comes first; hidden before its show finished: no did-show.
    std::vector<std::string> names;
    for (auto& [name, duration] : posted)
        names.push_back(name);
    // Showing and hiding give a frame change followed by their own notification; the two frame
    // changes in between come from setHeight.
    EXPECT_EQ(names, (std::vector<std::string> { UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willShowNotification,
                         UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willChangeFrameNotification,
                         UI::Keyboard::willChangeFrameNotification, UI::Keyboard::willHideNotification,
                         UI::Keyboard::didHideNotification }));
    // Entry 1 is the will-show notification, as entry 0 is the frame change before it.
    EXPECT_EQ(posted[1].second, 0.25);
    // The callback refers to `posted`, a local of this test, so it must not stay registered once
    // the test returns.
    center.removeObserver(token);
}

// The arrow keys step over whole characters as a person sees them: a base with its combining
// marks, joiners, variation selectors, skin tones and tags; anything else is a character of its
// own.
TEST(TextInput, ArrowsStepOverWholeCharacters)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 300, 40 });
    using Motion = UI::TextInput::Motion;
    struct Case {
        const char* what;
        std::string text;
        size_t caret;
        Motion motion;
        size_t reached;
    };
    // Many cases sit on the first or last code point of a range of marks, or just outside it, so
    // moving a bound by one makes a case fail. The jamo and Devanagari cases join without such a
    // mark between them. A flag is a pair of regional indicators, 4 units, so two flags in a row
    // split at 4 and don't merge.
    const Case cases[] = {
        { "a plain letter", "abc", 3, Motion::Left, 2 },
        { "right from the start", "abc", 0, Motion::Right, 1 },
        { "left at the start stays", "abc", 0, Motion::Left, 0 },
        { "right at the end stays", "abc", 3, Motion::Right, 3 },
        { "a surrogate pair", "a😀", 3, Motion::Left, 1 },
        { "right over a surrogate pair", "😀a", 0, Motion::Right, 2 },
        { "a surrogate pair at the start", "😀", 2, Motion::Left, 0 },
        { "the first character past the plane", "x\U00010000", 3, Motion::Left, 1 },
        { "the last character", "x\U0010FFFF", 3, Motion::Left, 1 },
        { "a combining grave", "xa\u0300", 3, Motion::Left, 1 },
        { "the last combining mark", "xa\u036F", 3, Motion::Left, 1 },
        { "right over combining marks", "a\u0301\u0302b", 0, Motion::Right, 3 },
        { "a letter after the marks", "xa\u0370", 3, Motion::Left, 2 },
        { "a letter before the marks", "xa\u02FF", 3, Motion::Left, 2 },
        { "extended marks", "xa\u1AB0", 3, Motion::Left, 1 },
        { "a code point past the extended marks stands alone", "xa\u1AFF", 3, Motion::Left, 2 },
        { "supplement marks", "xa\u1DC0", 3, Motion::Left, 1 },
        { "supplement marks' end", "xa\u1DFF", 3, Motion::Left, 1 },
        { "marks for symbols", "xa\u20D0", 3, Motion::Left, 1 },
        { "a code point past the marks for symbols stands alone", "xa\u20FF", 3, Motion::Left, 2 },
        { "a variation selector", "x❤\uFE0F", 3, Motion::Left, 1 },
        { "the first variation selector", "x❤\uFE00", 3, Motion::Left, 1 },
        { "half marks", "xa\uFE20", 3, Motion::Left, 1 },
        { "half marks' end", "xa\uFE2F", 3, Motion::Left, 1 },
        { "kana voicing", "xか\u3099", 3, Motion::Left, 1 },
        { "kana semi-voicing", "xか\u309A", 3, Motion::Left, 1 },
        { "a light skin tone", "x👍\U0001F3FB", 5, Motion::Left, 1 },
        { "a dark skin tone", "x👍\U0001F3FF", 5, Motion::Left, 1 },
        { "right over a skin tone", "👍\U0001F3FDx", 0, Motion::Right, 4 },
        { "a family joined", "x👨\u200D👩", 6, Motion::Left, 1 },
        { "right over a family", "👨\u200D👩x", 0, Motion::Right, 5 },
        { "a flag's tags", "x🏴\U000E0067\U000E007F", 7, Motion::Left, 1 },
        { "the first tag", "x🏴\U000E0020", 5, Motion::Left, 1 },
        { "a selector of the supplement", "xa\U000E0100", 4, Motion::Left, 1 },
        { "two flags", "🇨🇳🇯🇵", 8, Motion::Left, 4 },
        { "right over a flag", "🇨🇳🇯🇵", 0, Motion::Right, 4 },
        { "a Hangul syllable as jamo", "x\u1100\u1161\u11A8", 4, Motion::Left, 1 },
        { "Devanagari ki", "x\u0915\u093F", 3, Motion::Left, 1 },
        { "the supplement's last", "xa\U000E01EF", 4, Motion::Left, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(Fnd::Str(c.text));
        // Set after the text, because setText moves the caret to the end.
        field->setSelectedRange({ c.caret, 0 });
        field->moveSelection(c.motion, false);
        EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { c.reached, 0 }));
    }
}

// A double click's word: a run of Latin letters and digits, or of other characters that are
// neither spaces nor punctuation; on a space or a mark, the word before it, else a caret.
TEST(TextInput, AWordIsARunOfOneKind)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 300, 40 });
    // `index` may equal the length of the text: "ab" at 2 has nothing after it, so the word before
    // is taken.
    struct Case {
        std::string text;
        size_t index;
        Gfx::TextRange word;
    };
    const Case cases[] = {
        { "hello world", 2, { 0, 5 } },
        { "hello world", 8, { 6, 5 } },
        { "foo_bar v2", 1, { 0, 7 } },
        { "v2.0", 0, { 0, 2 } },
        { "abc礼包", 1, { 0, 3 } },
        { "abc礼包", 4, { 3, 2 } },
        { "ab cd", 2, { 0, 2 } },
        { "ab", 2, { 0, 2 } },
        { "a  b", 2, { 2, 0 } },
        { "", 0, { 0, 0 } },
        { "礼包，领取", 0, { 0, 2 } },
        { "你好。世界", 3, { 3, 2 } },
        { "好\u3000世", 0, { 0, 1 } },
        { "a\u2014b", 1, { 0, 1 } },
        { "a\u206Fb", 2, { 2, 1 } },
        { "\u00BFx", 0, { 0, 0 } },
        { "\u00C0b", 0, { 0, 1 } },
        { "礼！包", 0, { 0, 1 } },
        { "礼／包", 2, { 2, 1 } },
        { "礼：包", 0, { 0, 1 } },
        { "礼＠包", 0, { 0, 1 } },
        { "礼［包", 0, { 0, 1 } },
        { "礼｀包", 2, { 2, 1 } },
        { "礼｛包", 0, { 0, 1 } },
        { "礼･包", 2, { 2, 1 } },
        { "礼０包", 0, { 0, 3 } },
        { "a9Z_", 3, { 0, 4 } },
        { "@x", 0, { 0, 0 } },
        { "[x", 0, { 0, 0 } },
        { "`x", 0, { 0, 0 } },
        { "{x", 0, { 0, 0 } },
        { "/x", 0, { 0, 0 } },
        { ":x", 0, { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.index));
        field->setText(Fnd::Str(c.text));
        field->selectWordAt(c.index);
        EXPECT_EQ(field->selectedRange(), c.word);
    }
}

// Shift and the arrows keep the anchor; without Shift a selection collapses towards the arrow;
// the vertical motions and the line ends follow the lines of a text view.
TEST(TextInput, SelectionsExtendFromTheirAnchorAndFollowTheLines)
{
    UiTests::UiFixture fixture;
    // The expected positions treat the newline as the one line break, so the texts have to stay
    // short enough not to wrap at this width.
    auto view = UI::TextView::make({ 0, 0, 300, 200 });
    fixture.window->addSubview(view);
    using Motion = UI::TextInput::Motion;
    // `selected` is the range after the motion; the next step goes on from there, with the same
    // anchor when it extends.
    struct Step {
        Motion motion;
        bool extend;
        Gfx::TextRange selected;
    };
    struct Case {
        const char* what;
        std::string text;
        Gfx::TextRange start;
        std::vector<Step> steps;
    };
    // In "abc\nabc" the second line starts at 4, so up from 6 keeps column 2 and lands on 2.
    // Shift-up from 7 reaches 3 with the anchor still at 7, which gives { 3, 4 }. Shift-left twice
    // from 7 brings the moving end to 5, and shift-right takes it back to 6 instead of growing the
    // selection on the other side. A range set by code has its anchor at the start: { 1, 2 }
    // extended right runs from 1 to 4.
    const Case cases[] = {
        { "shift left twice, then right", "abc\nabc", { 7, 0 }, { { Motion::Left, true, { 6, 1 } }, { Motion::Left, true, { 5, 2 } }, { Motion::Right, true, { 6, 1 } } } },
        { "shift up from the end of the last line", "abc\nabc", { 7, 0 }, { { Motion::Up, true, { 3, 4 } } } },
        { "up then down comes back", "abc\nabc", { 6, 0 }, { { Motion::Up, false, { 2, 0 } }, { Motion::Down, false, { 6, 0 } } } },
        { "up on the first line goes to the start", "abc\nabc", { 2, 0 }, { { Motion::Up, false, { 0, 0 } } } },
        { "down on the last line goes to the end", "abc\nabc", { 5, 0 }, { { Motion::Down, false, { 7, 0 } } } },
        { "the line's end and start", "abc\nabcd", { 5, 0 }, { { Motion::LineEnd, false, { 8, 0 } }, { Motion::LineStart, true, { 4, 4 } } } },
        { "left ends a selection at its start", "abcdef", { 1, 3 }, { { Motion::Left, false, { 1, 0 } } } },
        { "right ends it at its end", "abcdef", { 1, 3 }, { { Motion::Right, false, { 4, 0 } } } },
        { "up with a selection starts from its start", "abc\nabc", { 5, 2 }, { { Motion::Up, false, { 1, 0 } } } },
        { "down with a selection starts from its end", "abc\nabc", { 0, 2 }, { { Motion::Down, false, { 6, 0 } } } },
        { "a selection set by code extends from its end", "abcdef", { 1, 2 }, { { Motion::Right, true, { 1, 3 } } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setText(Fnd::Str(c.text));
        // Starts the case with a new selection, so no anchor from the previous case carries over.
        view->setSelectedRange(c.start);
        for (const auto& step : c.steps) {
            view->moveSelection(step.motion, step.extend);
            EXPECT_EQ(view->selectedRange(), step.selected);
        }
    }
}

// What copy and cut take: the selection, never from secure entry, cut only where editable and
// only when the change is made.
TEST(TextInput, CopyAndCutTakeTheSelection)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 300, 40 });
    field->setText(Fnd::Str("secret"));
    // Shows that the text can be copied while entry is not secure, so the empty answers that
    // follow come from the secure setting.
    field->selectAll();
    EXPECT_EQ(field->copiedText(), "secret");
    field->setSecureTextEntry(true);
    EXPECT_EQ(field->copiedText(), std::nullopt);
    EXPECT_EQ(field->cut(), std::nullopt);
    // A cut that returns nothing must also leave the text as it was.
    EXPECT_EQ(field->text(), "secret");
    field->setSecureTextEntry(false);
    // A caret selects nothing, and the answer is then no value rather than an empty string.
    field->setSelectedRange({ 2, 0 });
    EXPECT_EQ(field->copiedText(), std::nullopt);
    EXPECT_EQ(field->cut(), std::nullopt);
    field->setSelectedRange({ 1, 3 });
    // The hook refuses the removal, so cut hands out nothing. The selection survives the refusal:
    // the next cut takes "ecr" without setting it again.
    field->shouldChangeCharacters = [](UI::TextField&, Gfx::TextRange, const std::string&) { return false; };
    EXPECT_EQ(field->cut(), std::nullopt);
    field->shouldChangeCharacters = nullptr;
    // Units 1 to 3 of "secret" are "ecr"; "s" and "et" close up to "set", with the caret where the
    // cut began.
    EXPECT_EQ(field->cut(), "ecr");
    EXPECT_EQ(field->text(), "set");
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 1, 0 }));

    auto view = UI::TextView::make({ 0, 0, 300, 100 });
    view->setText(Fnd::Str("read only"));
    // A view that can't be edited still allows copying; cutting would change its text and is
    // refused.
    view->setEditable(false);
    view->setSelectedRange({ 5, 4 });
    EXPECT_EQ(view->copiedText(), "only");
    EXPECT_EQ(view->cut(), std::nullopt);
    EXPECT_EQ(view->text(), "read only");
}

// Typing, deleting and a composition go to the caret of a field, not to its end.
TEST(TextInput, AFieldTypesAtItsCaret)
{
    UiTests::UiFixture fixture;
    auto field = UI::TextField::make({ 0, 0, 300, 40 });
    field->setText(Fnd::Str("ac"));
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 2, 0 })) << "setText puts the caret at the end";
    // Between "a" and "c", so an insertion at the end would show as "acb".
    field->setSelectedRange({ 1, 0 });
    EXPECT_TRUE(field->insertText("b"));
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 2, 0 }));
    // Removes the "b" before the caret, not the "c" at the end.
    field->deleteBackward();
    EXPECT_EQ(field->text(), "ac");
    // With a selection, deleting removes the selected part and nothing before it.
    field->setSelectedRange({ 0, 1 });
    field->deleteBackward();
    EXPECT_EQ(field->text(), "c");
    field->setSelectedRange({ 0, 0 });
    field->deleteBackward();
    EXPECT_EQ(field->text(), "c") << "nothing before the caret";
    // The caret is at 0, so the composition goes in front of "c" and its marked range is { 0, 1 }.
    EXPECT_TRUE(field->setMarkedText("x"));
    EXPECT_EQ(field->text(), "xc");
    EXPECT_EQ(field->markedTextRange(), (Gfx::TextRange { 0, 1 }));
    // Replaces the marked "x" in place and leaves the caret just after the new character, at 1.
    EXPECT_TRUE(field->insertText("好"));
    EXPECT_EQ(field->text(), "好c");
    EXPECT_EQ(field->selectedRange(), (Gfx::TextRange { 1, 0 }));
    // Selects both characters, so the paste replaces the whole text instead of adding to it.
    field->setSelectedRange({ 0, 2 });
    EXPECT_TRUE(field->paste("pasted"));
    EXPECT_EQ(field->text(), "pasted");
}

}
