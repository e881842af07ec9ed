#include "platform/ui/TextView.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace TextViewTests {

// A reply box as the screens write it: at most `limit` UTF-16 units; an overflowing paste is
// cut to what fits and put in place by the delegate, and the typed change refused.
class CappedReplyDelegate : public UI::TextViewDelegate {
public:
    size_t limit { 10 };
    bool allowBegin { true };
    std::vector<std::string> events;
    std::vector<std::pair<Gfx::TextRange, std::string>> asked;

    bool textViewShouldBeginEditing(UI::TextView&) override { return allowBegin; }
    void textViewDidBeginEditing(UI::TextView&) override { events.push_back("begin"); }
    void textViewDidEndEditing(UI::TextView&) override { events.push_back("end"); }
    void textViewDidChange(UI::TextView& view) override { events.push_back("change " + view.text().utf8()); }
    bool shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement) override
    {
        asked.emplace_back(range, replacement);
        const std::string& text = view.text().utf8();
        std::string wouldBe = Fnd::Text16::replace(text, { range.location, range.length }, replacement);
        long room = static_cast<long>(limit) - static_cast<long>(Fnd::Text16::length(wouldBe));
        if (room >= 0)
            return true;
        long fits = static_cast<long>(Fnd::Text16::length(replacement)) + room;
        if (fits >= 1)
            view.setText(Fnd::Text16::replace(text, { range.location, range.length },
                Fnd::Text16::substring(replacement, 0, static_cast<size_t>(fits))));
        return false;
    }
};

class TextViewTest : public testing::Test {
protected:
    TextViewTest()
    {
        textView = UI::TextView::make({ 10, 100, 200, 40 });
        fixture.window->addSubview(textView);
        textView->setDelegate(delegate);
    }

    UiTests::UiFixture fixture;
    std::shared_ptr<CappedReplyDelegate> delegate { std::make_shared<CappedReplyDelegate>() };
    std::shared_ptr<UI::TextView> textView;
};

TEST_F(TextViewTest, TypingIsLimitedInUtf16Units)
{
    fixture.tap({ 20, 110 });
    ASSERT_TRUE(textView->isFirstResponder());
    EXPECT_TRUE(textView->insertText("ab中"));
    // An emoji outside the basic plane counts two units.
    EXPECT_TRUE(textView->insertText("😀"));
    EXPECT_EQ(delegate->asked.back().first, (Gfx::TextRange { 3, 0 }));
    EXPECT_EQ(Fnd::Text16::length(textView->text().utf8()), 5u);

    // A paste of 8 units where 5 fit: the delegate puts the first 5 in and refuses the typed change.
    EXPECT_FALSE(textView->insertText("12345678"));
    EXPECT_EQ(textView->text(), "ab中😀12345");
    // Full: a single character is refused and nothing changes.
    EXPECT_FALSE(textView->insertText("x"));
    EXPECT_EQ(textView->text(), "ab中😀12345");
    EXPECT_EQ(delegate->events, (std::vector<std::string> { "begin", "change ab中", "change ab中😀" }))
        << "refused changes and setText tell nothing";

    // Delete removes the last character; the pair goes as one unit pair.
    textView->setSelectedRange({ 5, 0 });
    textView->deleteBackward();
    EXPECT_EQ(delegate->asked.back().first, (Gfx::TextRange { 3, 2 }));
    EXPECT_EQ(textView->text(), "ab中12345");
    EXPECT_EQ(textView->selectedRange(), (Gfx::TextRange { 3, 0 }));
    // Typing goes to the selection; a range past the end is clamped.
    EXPECT_TRUE(textView->insertText("!"));
    EXPECT_EQ(textView->text(), "ab中!12345");
    EXPECT_FALSE(textView->replaceRange({ 40, 3 }, "zz"));
    EXPECT_EQ(delegate->asked.back().first, (Gfx::TextRange { 9, 0 }));
}

TEST_F(TextViewTest, EditingLifecycleAndKeyboard)
{
    delegate->allowBegin = false;
    EXPECT_FALSE(textView->becomeFirstResponder());
    EXPECT_FALSE(UI::Keyboard::shared().isVisible());

    delegate->allowBegin = true;
    textView->setEditable(false);
    fixture.tap({ 20, 110 });
    EXPECT_FALSE(textView->isFirstResponder()) << "a text view that is not editable takes no keyboard";

    textView->setEditable(true);
    ASSERT_TRUE(textView->becomeFirstResponder());
    EXPECT_TRUE(UI::Keyboard::shared().isVisible());
    textView->pressReturn();
    EXPECT_EQ(textView->text(), "\n");
    EXPECT_TRUE(textView->resignFirstResponder());
    EXPECT_FALSE(UI::Keyboard::shared().isVisible());
    EXPECT_EQ(delegate->events, (std::vector<std::string> { "begin", "change \n", "end" }));

    // Making an editing text view read-only ends the editing.
    ASSERT_TRUE(textView->becomeFirstResponder());
    textView->setEditable(false);
    EXPECT_FALSE(textView->isFirstResponder());
    EXPECT_EQ(delegate->events.back(), "end");

    textView->setText(Fnd::Str());
    EXPECT_FALSE(textView->text().isNil());
    EXPECT_EQ(textView->text(), "");
}

TEST_F(TextViewTest, SizeThatFitsGrowsWithTheLinesAndTextIsDrawnInside)
{
    textView->setFont(Gfx::Font::system(14));
    double empty = textView->sizeThatFits({ 200, 0 }).height;
    EXPECT_GT(empty, 16 + 14) << "one line and the insets, even when empty";
    textView->setText("one");
    EXPECT_DOUBLE_EQ(textView->sizeThatFits({ 200, 0 }).height, empty);
    textView->setText("one\ntwo\nthree");
    double three = textView->sizeThatFits({ 200, 0 }).height;
    EXPECT_NEAR(three - 16, 3 * (empty - 16), 0.5);
    textView->setText("a long line of text that has to wrap in a narrow box of the reply bar");
    EXPECT_GT(textView->sizeThatFits({ 80, 0 }).height, textView->sizeThatFits({ 400, 0 }).height);
    EXPECT_EQ(textView->sizeThatFits({ 80, 0 }).width, 80);

    textView->setText("Reply");
    textView->setFrame({ 0, 0, 100, 40 });
    auto bitmap = UI::ViewRenderer::render(*textView);
    int darkInside = 0, darkOutside = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.rgba(x, y).r >= 128)
                continue;
            bool inText = x >= 5 && x < 95 && y >= 8 && y < 32;
            ++(inText ? darkInside : darkOutside);
        }
    }
    EXPECT_GT(darkInside, 20);
    EXPECT_EQ(darkOutside, 0);
}

// A text view scrolls over its text: the content size is the text's, a person's change shows the
// caret, code's does not, and nothing scrolls while scrolling is off.
TEST_F(TextViewTest, AChangeShowsTheCaretAndTheContentFollowsTheText)
{
    textView->setFrame({ 10, 100, 200, 100 });
    textView->setFont(Gfx::Font::system(13));
    fixture.window->layoutPass();
    EXPECT_EQ(textView->contentSize().height, textView->sizeThatFits({ 200, 0 }).height);
    delegate->limit = 10000;
    ASSERT_TRUE(textView->becomeFirstResponder());
    for (int i = 0; i < 15; ++i)
        textView->insertText("line\n");
    const double full = textView->sizeThatFits({ 200, 0 }).height;
    EXPECT_NEAR(textView->contentSize().height, full, 0.01);
    EXPECT_NEAR(textView->contentOffset().y, full - 100, 0.01) << "the caret on the last line, its inset below";
    // Back to the top by code: a change at the start shows the start again.
    textView->setContentOffset({ 0, 0 });
    textView->setSelectedRange({ 0, 0 });
    textView->insertText("x");
    EXPECT_EQ(textView->contentOffset().y, 0);
    textView->setSelectedRange({ 80, 0 });
    textView->insertText("y");
    EXPECT_NEAR(textView->contentOffset().y, full - 100, 0.01);
    // setText scrolls nothing; the content size follows at the next layout.
    textView->setContentOffset({ 0, 0 });
    textView->setText(Fnd::Str("short"));
    EXPECT_EQ(textView->contentOffset().y, 0);
    fixture.window->layoutPass();
    EXPECT_NEAR(textView->contentSize().height, textView->sizeThatFits({ 200, 0 }).height, 0.01);
    textView->setScrollEnabled(false);
    for (int i = 0; i < 15; ++i)
        textView->insertText("\n");
    EXPECT_EQ(textView->contentOffset().y, 0);
}

// The selection is drawn behind the text while the view edits.
TEST_F(TextViewTest, TheSelectionIsHighlightedWhileEditing)
{
    textView->setFrame({ 0, 0, 200, 60 });
    textView->setText("highlight me");
    fixture.window->layoutPass();
    auto highlighted = [&] {
        auto bitmap = UI::ViewRenderer::render(*textView);
        int count = 0;
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                auto pixel = bitmap.rgba(x, y);
                count += pixel.b > 200 && pixel.r < 215 && pixel.b - pixel.r > 40;
            }
        }
        return count;
    };
    textView->setSelectedRange({ 0, 9 });
    EXPECT_EQ(highlighted(), 0) << "not editing";
    ASSERT_TRUE(textView->becomeFirstResponder());
    int whole = highlighted();
    EXPECT_GT(whole, 200);
    textView->setSelectedRange({ 0, 4 });
    EXPECT_LT(highlighted(), whole);
    EXPECT_GT(highlighted(), 50);
    textView->setSelectedRange({ 4, 0 });
    EXPECT_EQ(highlighted(), 0);
}

}
