/*
 * Implements a one-line text field: its text, selection, input-method composition, focus and
 * drawing. Typed edits and composition both ask shouldChangeCharacters, replace a clamped range,
 * move the caret behind the new text and send editing changed, while setText skips the hook and
 * the event. Positions are UTF-16 units throughout, and drawing, caret placement and hit testing
 * share configureShown so that they agree on the layout. Touches turn into selections through
 * closestIndexTo, and lifting the finger asks for focus.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Text16.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace UI {

void TextField::setText(Fnd::Str text)
{
    // As the kit's field: never nil, an unset text is empty.
    m_text = text.isNil() ? Fnd::Str("") : std::move(text);
    // The old marked range belongs to the replaced text, so the composition is dropped and the
    // caret goes to the end.
    m_markedRange.reset();
    m_selectedRange = { Fnd::Text16::length(m_text.utf8()), 0 };
    setNeedsDisplay();
}

void TextField::setSelectedRange(Gfx::TextRange range)
{
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, Fnd::Text16::length(m_text.utf8()));
    m_selectedRange = { clamped.location, clamped.length };
    setNeedsDisplay();
}

// A cut goes through setText and so ends any composition and moves the caret: 12 units capped to
// 10 leave the caret at 10. Text within the limit keeps its selection and marking.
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
    // One bullet per UTF-16 unit keeps indices the same in the real and the shown text. A
    // character stored as a surrogate pair therefore shows two bullets.
    for (size_t i = 0, n = Fnd::Text16::length(m_text.utf8()); i < n; ++i)
        bullets += "\u2022";
    return bullets;
}

bool TextField::replaceCharacters(Gfx::TextRange range, const std::string& replacement)
{
    // Holds the field alive while the hook and event handlers run, since they may drop the last
    // other reference.
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    if (shouldChangeCharacters && !shouldChangeCharacters(*this, { clamped.location, clamped.length }, replacement))
        return false;
    // The check may have changed the text itself; keep the range inside it.
    clamped = Fnd::Text16::clamp(clamped, Fnd::Text16::length(m_text.utf8()));
    m_text = Fnd::Text16::replace(m_text.utf8(), clamped, replacement);
    m_markedRange.reset();
    // Replacing 3 units at 2 with "ab" puts the caret at 2 + 2 = 4.
    m_selectedRange = { clamped.location + Fnd::Text16::length(replacement), 0 };
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

bool TextField::insertText(const std::string& text) { return replaceCharacters(typingRange(), text); }

bool TextField::setMarkedText(const std::string& text)
{
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    // An open composition is replaced as a whole; otherwise the new one takes the place of the
    // selection, or starts at the caret.
    Gfx::TextRange range = m_markedRange.value_or(m_selectedRange);
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    if (shouldChangeCharacters && !shouldChangeCharacters(*this, { clamped.location, clamped.length }, text))
        return false;
    clamped = Fnd::Text16::clamp(clamped, Fnd::Text16::length(m_text.utf8()));
    m_text = Fnd::Text16::replace(m_text.utf8(), clamped, text);
    size_t marked = Fnd::Text16::length(text);
    // Empty text closes the composition, so a marked range is never stored with length 0.
    if (marked > 0)
        m_markedRange = Gfx::TextRange { clamped.location, marked };
    else
        m_markedRange.reset();
    m_selectedRange = { clamped.location + marked, 0 };
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

// Shortens the composition by setting it again without its last unit: 3 marked units become 2, and
// a single one becomes "", which closes it. The result is true whenever a composition was open,
// even if the hook refused the change; false tells the caller there was none.
bool TextField::deleteBackwardInComposition()
{
    if (!m_markedRange)
        return false;
    std::string marked = Fnd::Text16::substring(m_text.utf8(), { m_markedRange->location, m_markedRange->length });
    size_t units = Fnd::Text16::length(marked);
    setMarkedText(Fnd::Text16::substring(marked, { 0, units > 0 ? units - 1 : 0 }));
    return true;
}

// Only sends the event, and only if shouldReturn allows it; the field does not give up focus here.
void TextField::pressReturn()
{
    auto self = sharedView();
    if (shouldReturn && !shouldReturn(*this))
        return;
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
}

bool TextField::becomeFirstResponder()
{
    // Already focused, so the hooks, the keyboard call and the event are not repeated.
    if (isFirstResponder())
        return true;
    if (shouldBeginEditing && !shouldBeginEditing(*this))
        return false;
    // Nothing is shown or announced until the base class has accepted the focus. didBeginEditing
    // then runs before the event.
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
    // Not being focused counts as success, without a second didEndEditing, event or keyboard hide.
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

void TextField::touchesBegan(const TouchSet& touches, Event* event)
{
    Control::touchesBegan(touches, event);
    // Must be noted at the press: touchesEnded requests focus before it decides, and could no
    // longer tell a tap that starts editing from one inside a field being edited.
    m_pressedWhileEditing = isFirstResponder();
    m_pressMoved = false;
    m_pressIndex = closestIndexTo(touches.front()->locationInView(this));
}

void TextField::touchesMoved(const TouchSet& touches, Event* event)
{
    Control::touchesMoved(touches, event);
    // A drag selects from where it went down.
    m_pressMoved = true;
    select(m_pressIndex, closestIndexTo(touches.front()->locationInView(this)));
}

void TextField::touchesEnded(const TouchSet& touches, Event* event)
{
    Control::touchesEnded(touches, event);
    // After a drag the selection made in touchesMoved stands. A double tap selects a word even if
    // the field was not being edited, while a single tap moves the caret only if it was.
    becomeFirstResponder();
    if (touches.front()->tapCount() >= 2 && !m_pressMoved)
        selectWordAt(m_pressIndex);
    else if (m_pressedWhileEditing && !m_pressMoved)
        select(m_pressIndex, m_pressIndex);
}

void TextField::configureShown(Gfx::TextLayout& layout) const
{
    bool showPlaceholder = m_text.isEmpty();
    std::string shown = showPlaceholder ? m_placeholder.utf8() : displayText();
    layout.setFont(m_font);
    layout.setColor(showPlaceholder ? m_placeholderColor : m_textColor);
    layout.setAlignment(m_alignment);
    layout.setNumberOfLines(1);
    layout.setLineBreakMode(Gfx::LineBreakMode::Clip);
    // Of a long text, the start that fills the box.
    layout.setText(std::string(Gfx::LongTextLayout::oneLineStart(shown, m_font, bounds().size.width)));
}

Gfx::Rect TextField::caretRectAt(std::size_t index)
{
    Gfx::TextLayout layout;
    configureShown(layout);
    // configureShown has laid out the placeholder; emptying the layout puts the caret where typed
    // text will start.
    if (m_text.isEmpty())
        layout.setText("");
    return layout.caretRect(index, bounds(), Gfx::TextLayout::VerticalPlacement::Center);
}

std::size_t TextField::closestIndexTo(Gfx::Point point)
{
    // Otherwise the point would be matched against the placeholder and give an index beyond the
    // empty text.
    if (m_text.isEmpty())
        return 0;
    Gfx::TextLayout layout;
    configureShown(layout);
    return layout.closestIndex(point, bounds(), Gfx::TextLayout::VerticalPlacement::Center);
}

void TextField::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    bool showPlaceholder = m_text.isEmpty();
    std::string shown = showPlaceholder ? m_placeholder.utf8() : displayText();
    if (shown.empty())
        return;
    Gfx::TextLayout layout;
    configureShown(layout);
    Gfx::Rect box = bounds();
    // Painted before the text so the glyphs lie on top of the highlight. Without focus the
    // selection is kept but not drawn.
    if (!showPlaceholder && m_selectedRange.length > 0 && isFirstResponder()) {
        for (auto& rect : layout.selectionRects(m_selectedRange.location, m_selectedRange.end(), box, Gfx::TextLayout::VerticalPlacement::Center))
            painter.fillRect(rect, TextInput::selectionColor());
    }
    layout.setMaxSize(box.size);
    layout.draw(painter, box, Gfx::TextLayout::VerticalPlacement::Center);
}

}
