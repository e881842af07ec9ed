#pragma once

#include "platform/render/Font.h"
#include "platform/render/Forward.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextInput.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace UI {

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Search, Send, Next, Done };

// A one-line text input. Becoming first responder shows the keyboard and sends editing did
// begin; typing goes through shouldChangeCharacters (the delegate's hook, where screens cap
// the length) and sends editing changed; resigning sends editing did end and hides the
// keyboard. Secure entry draws bullets. Ranges count UTF-16 code units.
//
// Typing replaces the selection (a caret at the end unless a person moved it: setText puts it
// there); while the field edits, the selection is drawn as a highlight. A drag selects, a double
// click selects a word, a click in the field that edits places the caret (TextInput).
//
// An input method composes in place: its unfinished text is part of the field's text and is
// marked (markedTextRange) until it is committed. setMarkedText replaces the marked part (or
// inserts at the end) and keeps it marked; insertText while a composition is open commits it
// by replacing the marked part; unmarkText keeps the text as it stands. Every change of the
// text sends editing changed, marked or not.
class TextField : public Control, public TextInput {
public:
    UI_OBJECT(TextField, Control, "UITextField")

    // Setting text directly sends no event.
    const Fnd::Str& text() const override { return m_text; }
    void setText(Fnd::Str text);
    // Cuts the text to its first `maxLength` UTF-16 units when it is longer, as screens do
    // after a change; sends no event. Returns whether it cut.
    bool capLength(std::size_t maxLength);
    const Fnd::Str& placeholder() const { return m_placeholder; }
    void setPlaceholder(Fnd::Str placeholder);
    const Gfx::Font& font() const { return m_font; }
    void setFont(const Gfx::Font& font);
    void setTextColor(const Gfx::Color& color);
    void setTextAlignment(Gfx::TextAlignment alignment);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }

    // Delegate hooks (unset: allowed).
    std::function<bool(TextField&)> shouldBeginEditing;
    std::function<bool(TextField&, Gfx::TextRange range, const std::string& replacement)> shouldChangeCharacters;
    std::function<bool(TextField&)> shouldReturn;
    std::function<void(TextField&)> didBeginEditing;
    std::function<void(TextField&)> didEndEditing;

    // Typing (the keyboard and the test driver): replaces the range, asking the hook first.
    // Returns whether the change was made.
    bool replaceCharacters(Gfx::TextRange range, const std::string& replacement);
    // Types at the selection (or over the composition).
    bool insertText(const std::string& text);
    // The composition: nullopt when none is open.
    std::optional<Gfx::TextRange> markedTextRange() const { return m_markedRange; }
    bool hasMarkedText() const { return m_markedRange.has_value(); }
    // Replaces the marked part (at the end when none) by `text`, marked; "" ends the composition
    // removing it. Asks the hook first; returns whether the change was made.
    bool setMarkedText(const std::string& text);
    // The return key: asks shouldReturn, sends editing did end on exit.
    void pressReturn();

    // TextInput.
    Gfx::TextRange selectedRange() const override { return m_selectedRange; }
    void setSelectedRange(Gfx::TextRange range) override;
    bool isEditableText() const override { return true; }
    bool isSecureText() const override { return m_secure; }
    Gfx::Rect caretRectAt(std::size_t index) override;
    std::size_t closestIndexTo(Gfx::Point point) override;
    bool replaceTyped(Gfx::TextRange range, const std::string& replacement) override { return replaceCharacters(range, replacement); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

    // What is shown: bullets for secure entry.
    std::string displayText() const;

protected:
    bool isSingleLine() const override { return true; }
    Gfx::TextRange typingRange() const override { return m_markedRange.value_or(m_selectedRange); }
    // Within a composition the input method takes back its last unit.
    bool deleteBackwardInComposition() override;

private:
    // The layout draw() uses for what is shown, and the box it is drawn in.
    void configureShown(Gfx::TextLayout& layout) const;

    Fnd::Str m_text { "" };
    Fnd::Str m_placeholder;
    Gfx::Font m_font { Gfx::Font::system(17) };
    Gfx::Color m_textColor { Gfx::Color::black() };
    Gfx::Color m_placeholderColor { Gfx::Color::white(0.7) };
    Gfx::TextAlignment m_alignment { Gfx::TextAlignment::Natural };
    bool m_secure { false };
    KeyboardType m_keyboardType { KeyboardType::Default };
    ReturnKeyType m_returnKeyType { ReturnKeyType::Default };
    std::optional<Gfx::TextRange> m_markedRange;
    Gfx::TextRange m_selectedRange { 0, 0 };
    // Of the touch in progress: where it went down, and whether the field was editing then.
    std::size_t m_pressIndex { 0 };
    bool m_pressedWhileEditing { false };
    bool m_pressMoved { false };
};

}
