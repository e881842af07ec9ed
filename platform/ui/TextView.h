#pragma once

#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <memory>

namespace UI {

class TextViewDelegate;

// A multi-line text input. Becoming first responder (a tap, or the call) asks
// textViewShouldBeginEditing, shows the keyboard and tells textViewDidBeginEditing; typing
// asks shouldChangeTextInRange for the range and replacement (UTF-16), then tells
// textViewDidChange; resigning asks textViewShouldEndEditing, tells textViewDidEndEditing
// and hides the keyboard. Setting the text directly tells nothing. The return key types a
// line break. Text is drawn wrapped to the width, inside textContainerInset plus a 5-point
// padding on each side; sizeThatFits gives the height the text needs. The content offset is
// bookkeeping only (scrolling shows the text from that offset).
class TextView : public View {
public:
    static constexpr double lineFragmentPadding = 5;

    UI_OBJECT(TextView, View, "UITextView")

    void initWithFrame(const Gfx::Rect& frame) override;

    // Never nil: setting nil gives "".
    const Fnd::Str& text() const { return m_text; }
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
    Gfx::TextRange selectedRange() const { return m_selectedRange; }
    void setSelectedRange(Gfx::TextRange range);

    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    // The size of the text with its insets at the current width.
    Gfx::Size contentSize() const;

    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Typing (the keyboard and the test driver): replaces the range (clamped), asking the
    // delegate first; the selection moves after the replacement. Returns whether the change
    // was made.
    bool replaceRange(Gfx::TextRange range, const std::string& replacement);
    // Types at the selection.
    bool insertText(const std::string& text);
    // Types what of `text` fits the paste bound (TextPaste); false when nothing fits.
    bool paste(const std::string& text);
    // Deletes the selection, else the character before it (a surrogate pair as one).
    void deleteBackward();
    // The return key: a line break.
    void pressReturn() { insertText("\n"); }

    Gfx::Size sizeThatFits(Gfx::Size size) const override;
    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    double textHeight(double width) const;

    Fnd::Str m_text { "" };
    Gfx::Font m_font { Gfx::Font::system(12) };
    Gfx::Color m_textColor { Gfx::Color::black() };
    Gfx::TextAlignment m_alignment { Gfx::TextAlignment::Natural };
    bool m_editable { true };
    bool m_scrollEnabled { true };
    KeyboardType m_keyboardType { KeyboardType::Default };
    Gfx::EdgeInsets m_inset { 8, 0, 8, 0 };
    Gfx::TextRange m_selectedRange { 0, 0 };
    Gfx::Point m_contentOffset { 0, 0 };
    std::weak_ptr<TextViewDelegate> m_delegate;
};

}
