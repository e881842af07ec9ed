#pragma once

#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

#include <cstddef>
#include <memory>

namespace Gfx {
class TextChunks;
}

namespace UI {

class TextViewDelegate;

// A multi-line text input. Becoming first responder (a tap, or the call) asks
// textViewShouldBeginEditing, shows the keyboard and tells textViewDidBeginEditing; typing
// asks shouldChangeTextInRange for the range and replacement (UTF-16), then tells
// textViewDidChange; resigning asks textViewShouldEndEditing, tells textViewDidEndEditing
// and hides the keyboard. Setting the text directly tells nothing. The return key types a
// line break. Text is drawn wrapped to the width, inside textContainerInset plus a 5-point
// padding on each side; sizeThatFits gives the height the text needs.
//
// As the kit's, it is a scroll view over its text (the content size is the text's with its
// insets): a drag or the wheel scrolls it while scrolling is enabled, and any change of the
// text keeps the offset within the content and scrolls the least that shows the caret of an
// editing view. The selection is drawn as a highlight while it
// edits; a drag that begins on the selected text moves the selection's nearer end instead of
// scrolling, a double click selects a word, a click in the view that edits places the caret
// (TextInput). Of the text only what is shown and what the caret needs is laid out, the rest
// estimated (Gfx::TextChunks); as more is laid out, what is shown stays in place.
class TextView : public ScrollView, public TextInput {
public:
    static constexpr double lineFragmentPadding = 5;

    UI_OBJECT(TextView, ScrollView, "UITextView")

    void initWithFrame(const Gfx::Rect& frame) override;

    TextView();
    ~TextView() override;

    // Never nil: setting nil gives "".
    const Fnd::Str& text() const override { return m_text; }
    void setText(Fnd::Str text);
    // Cuts the text to its first `maxLength` UTF-16 units when it is longer, as screens do
    // after a change; tells nothing. Returns whether it cut.
    bool capLength(std::size_t maxLength);
    const Gfx::Font& font() const { return m_font; }
    void setFont(const Gfx::Font& font);
    void setTextColor(const Gfx::Color& color);
    bool isEditable() const { return m_editable; }
    // Making a text view that is editing not editable ends the editing.
    void setEditable(bool editable);
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    // Where typing goes; clamped to the text. Set to the end of the text by setText.
    Gfx::TextRange selectedRange() const override { return m_selectedRange; }
    void setSelectedRange(Gfx::TextRange range) override;

    // TextInput, in the view's bounds (its content).
    bool isEditableText() const override { return m_editable; }
    Gfx::Rect caretRectAt(std::size_t index) override;
    std::size_t closestIndexTo(Gfx::Point point) override;
    bool replaceTyped(Gfx::TextRange range, const std::string& replacement) override { return replaceRange(range, replacement); }
    // Scrolls the least that shows the caret (the selection's moving end).
    void scrollCaretToVisible();

    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Typing (the keyboard and the test driver): replaces the range (clamped), asking the
    // delegate first; the selection moves after the replacement. Returns whether the change
    // was made.
    bool replaceRange(Gfx::TextRange range, const std::string& replacement);
    // Types at the selection.
    bool insertText(const std::string& text);
    // The return key: a line break.
    void pressReturn() { insertText("\n"); }

    Gfx::Size sizeThatFits(Gfx::Size size) const override;
    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    void layoutSubviews() override;

protected:
    bool dragMovesContent() const override { return !m_selectingDrag; }
    void selectionDidMove() override { scrollCaretToVisible(); }

private:
    double textHeight(double width) const;
    double textWidth() const;
    // The text laid out at the current width (made again after a change).
    Gfx::TextChunks& pieces() const;
    // The content size from the text, at the current width.
    void updateContentSize();
    // After any change of the text: the offset within the content, and with `showCaret` the
    // caret in view.
    void textDidChange(bool showCaret);
    // A selecting drag at `point` (bounds): the selection from the anchor to there.
    void dragSelectionTo(Gfx::Point point);

    Fnd::Str m_text { "" };
    Gfx::Font m_font { Gfx::Font::system(12) };
    Gfx::Color m_textColor { Gfx::Color::black() };
    Gfx::TextAlignment m_alignment { Gfx::TextAlignment::Natural };
    bool m_editable { true };
    KeyboardType m_keyboardType { KeyboardType::Default };
    Gfx::EdgeInsets m_inset { 8, 0, 8, 0 };
    Gfx::TextRange m_selectedRange { 0, 0 };
    std::weak_ptr<TextViewDelegate> m_delegate;
    mutable std::unique_ptr<Gfx::TextChunks> m_pieces;
    // Of the touch in progress: where it went down, whether the view was editing then, and
    // whether it drags the selection (the end that stays is the anchor).
    std::size_t m_pressIndex { 0 };
    bool m_pressedWhileEditing { false };
    bool m_selectingDrag { false };
    std::size_t m_dragAnchor { 0 };
};

}
