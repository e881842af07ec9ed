#include "platform/ui/TextField.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Text16.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextPaste.h"

namespace UI {

void TextField::setText(Fnd::Str text)
{
    // As the kit's field: never nil, an unset text is empty.
    m_text = text.isNil() ? Fnd::Str("") : std::move(text);
    m_markedRange.reset();
    setNeedsDisplay();
}

bool TextField::capLength(std::size_t maxLength)
{
    if (Fnd::Text16::length(m_text.utf8()) <= maxLength)
        return false;
    setText(Fnd::Str(Fnd::Text16::substringTo(m_text.utf8(), maxLength)));
    return true;
}

void TextField::setPlaceholder(Fnd::Str placeholder)
{
    m_placeholder = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setFont(const Gfx::Font& font)
{
    m_font = font;
    setNeedsDisplay();
}

void TextField::setTextColor(const Gfx::Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(Gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    setNeedsDisplay();
}

std::string TextField::displayText() const
{
    if (!m_secure)
        return m_text.utf8();
    std::string bullets;
    for (size_t i = 0, n = Fnd::Text16::length(m_text.utf8()); i < n; ++i)
        bullets += "\u2022";
    return bullets;
}

bool TextField::replaceCharacters(Gfx::TextRange range, const std::string& replacement)
{
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    if (shouldChangeCharacters && !shouldChangeCharacters(*this, { clamped.location, clamped.length }, replacement))
        return false;
    m_text = Fnd::Text16::replace(m_text.utf8(), clamped, replacement);
    m_markedRange.reset();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

bool TextField::insertText(const std::string& text)
{
    if (m_markedRange)
        return replaceCharacters(*m_markedRange, text);
    size_t length = Fnd::Text16::length(m_text.utf8());
    return replaceCharacters({ length, 0 }, text);
}

bool TextField::paste(const std::string& text)
{
    size_t length = Fnd::Text16::length(m_text.utf8());
    size_t replaced = m_markedRange ? Fnd::Text16::clamp({ m_markedRange->location, m_markedRange->length }, length).length : 0;
    std::string fitting = TextPaste::fitting(text, length, replaced);
    return !fitting.empty() && insertText(fitting);
}

bool TextField::setMarkedText(const std::string& text)
{
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    Gfx::TextRange range = m_markedRange.value_or(Gfx::TextRange { length, 0 });
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    if (shouldChangeCharacters && !shouldChangeCharacters(*this, { clamped.location, clamped.length }, text))
        return false;
    m_text = Fnd::Text16::replace(m_text.utf8(), clamped, text);
    size_t marked = Fnd::Text16::length(text);
    if (marked > 0)
        m_markedRange = Gfx::TextRange { clamped.location, marked };
    else
        m_markedRange.reset();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

void TextField::deleteBackward()
{
    if (m_markedRange) {
        // Within a composition the input method takes back its last unit.
        std::string marked = Fnd::Text16::substring(m_text.utf8(), { m_markedRange->location, m_markedRange->length });
        size_t units = Fnd::Text16::length(marked);
        setMarkedText(Fnd::Text16::substring(marked, { 0, units > 0 ? units - 1 : 0 }));
        return;
    }
    size_t length = Fnd::Text16::length(m_text.utf8());
    if (length == 0)
        return;
    // A surrogate pair goes as one character.
    size_t count = 1;
    char16_t last = Fnd::Text16::unitAt(m_text.utf8(), length - 1);
    if (length >= 2 && last >= 0xDC00 && last <= 0xDFFF)
        count = 2;
    replaceCharacters({ length - count, count }, "");
}

void TextField::pressReturn()
{
    auto self = sharedView();
    if (shouldReturn && !shouldReturn(*this))
        return;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (shouldBeginEditing && !shouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    auto self = sharedView();
    if (Fnd::Environment::currentOrNull())
        Keyboard::shared().show();
    if (didBeginEditing)
        didBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    auto self = sharedView();
    Control::resignFirstResponder();
    if (didEndEditing)
        didEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    if (Fnd::Environment::currentOrNull())
        Keyboard::shared().hide();
    return true;
}

void TextField::touchesEnded(const TouchSet& touches, Event* event)
{
    Control::touchesEnded(touches, event);
    becomeFirstResponder();
}

void TextField::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    bool showPlaceholder = m_text.isEmpty();
    std::string shown = showPlaceholder ? m_placeholder.utf8() : displayText();
    if (shown.empty())
        return;
    Gfx::TextLayout layout;
    layout.setFont(m_font);
    layout.setColor(showPlaceholder ? m_placeholderColor : m_textColor);
    layout.setAlignment(m_alignment);
    layout.setNumberOfLines(1);
    layout.setLineBreakMode(Gfx::LineBreakMode::Clip);
    Gfx::Rect box = bounds();
    // Of a long text, the start that fills the box.
    layout.setText(std::string(Gfx::LongTextLayout::oneLineStart(shown, m_font, box.size.width)));
    layout.setMaxSize(box.size);
    layout.draw(painter, box, Gfx::TextLayout::VerticalPlacement::Center);
}

}
