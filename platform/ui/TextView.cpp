#include "platform/ui/TextView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Text16.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextPaste.h"
#include "platform/ui/TextViewDelegate.h"

#include <algorithm>

namespace UI {

void TextView::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
}

void TextView::setText(Fnd::Str text)
{
    m_text = text.isNil() ? Fnd::Str("") : std::move(text);
    size_t length = Fnd::Text16::length(m_text.utf8());
    m_selectedRange = { length, 0 };
    setNeedsDisplay();
}

bool TextView::capLength(std::size_t maxLength)
{
    if (Fnd::Text16::length(m_text.utf8()) <= maxLength)
        return false;
    setText(Fnd::Str(Fnd::Text16::substringTo(m_text.utf8(), maxLength)));
    return true;
}

void TextView::setFont(const Gfx::Font& font)
{
    m_font = font;
    setNeedsDisplay();
}

void TextView::setTextColor(const Gfx::Color& color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable && isFirstResponder())
        resignFirstResponder();
}

void TextView::setSelectedRange(Gfx::TextRange range)
{
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, Fnd::Text16::length(m_text.utf8()));
    m_selectedRange = { clamped.location, clamped.length };
}

double TextView::textHeight(double width) const
{
    // An empty text (or a last empty line) still takes one line.
    if (Gfx::LongTextLayout::isLong(m_text.utf8()))
        return Gfx::LongTextLayout(m_text.utf8(), m_font, m_alignment, std::max(1.0, width)).height();
    std::string measured = m_text.utf8();
    if (measured.empty() || measured.back() == '\n')
        measured += "X";
    return Gfx::TextLayout::measure(measured, m_font, { std::max(1.0, width), 0 }).height;
}

Gfx::Size TextView::sizeThatFits(Gfx::Size size) const
{
    double width = size.width > 0 ? size.width : bounds().size.width;
    double textWidth = width - m_inset.left - m_inset.right - 2 * lineFragmentPadding;
    return { width, textHeight(textWidth) + m_inset.top + m_inset.bottom };
}

Gfx::Size TextView::contentSize() const { return sizeThatFits({ bounds().size.width, 0 }); }

bool TextView::replaceRange(Gfx::TextRange range, const std::string& replacement)
{
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    auto delegate = this->delegate();
    if (delegate && !delegate->shouldChangeTextInRange(*this, { clamped.location, clamped.length }, replacement))
        return false;
    // The delegate may have changed the text itself; keep the range inside it.
    clamped = Fnd::Text16::clamp(clamped, Fnd::Text16::length(m_text.utf8()));
    m_text = Fnd::Str(Fnd::Text16::replace(m_text.utf8(), clamped, replacement));
    m_selectedRange = { clamped.location + Fnd::Text16::length(replacement), 0 };
    setNeedsDisplay();
    if (auto current = this->delegate())
        current->textViewDidChange(*this);
    return true;
}

bool TextView::insertText(const std::string& text) { return replaceRange(m_selectedRange, text); }

bool TextView::paste(const std::string& text)
{
    size_t length = Fnd::Text16::length(m_text.utf8());
    size_t replaced = Fnd::Text16::clamp({ m_selectedRange.location, m_selectedRange.length }, length).length;
    std::string fitting = TextPaste::fitting(text, length, replaced);
    return !fitting.empty() && insertText(fitting);
}

void TextView::deleteBackward()
{
    if (m_selectedRange.length > 0) {
        replaceRange(m_selectedRange, "");
        return;
    }
    size_t end = std::min(m_selectedRange.location, Fnd::Text16::length(m_text.utf8()));
    if (end == 0)
        return;
    size_t count = 1;
    char16_t last = Fnd::Text16::unitAt(m_text.utf8(), end - 1);
    if (end >= 2 && last >= 0xDC00 && last <= 0xDFFF)
        count = 2;
    replaceRange({ end - count, count }, "");
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    auto self = sharedView();
    if (auto delegate = this->delegate(); delegate && !delegate->textViewShouldBeginEditing(*this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    if (Fnd::Environment::currentOrNull())
        Keyboard::shared().show();
    if (auto delegate = this->delegate())
        delegate->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    auto self = sharedView();
    if (auto delegate = this->delegate(); delegate && !delegate->textViewShouldEndEditing(*this))
        return false;
    View::resignFirstResponder();
    if (auto delegate = this->delegate())
        delegate->textViewDidEndEditing(*this);
    if (Fnd::Environment::currentOrNull())
        Keyboard::shared().hide();
    return true;
}

void TextView::touchesEnded(const TouchSet& touches, Event* event)
{
    if (!m_editable) {
        View::touchesEnded(touches, event);
        return;
    }
    becomeFirstResponder();
}

void TextView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_text.isEmpty())
        return;
    Gfx::Rect box = bounds();
    double x = m_inset.left + lineFragmentPadding;
    double width = box.size.width - m_inset.left - m_inset.right - 2 * lineFragmentPadding;
    if (width <= 0)
        return;
    if (Gfx::LongTextLayout::isLong(m_text.utf8())) {
        // Only the lines within the bounds are laid out.
        painter.save();
        painter.clipToRect({ { 0, 0 }, box.size });
        Gfx::LongTextLayout(m_text.utf8(), m_font, m_alignment, width)
            .draw(painter, m_textColor, { x, m_inset.top - m_contentOffset.y }, m_contentOffset.y - m_inset.top, m_contentOffset.y - m_inset.top + box.size.height);
        painter.restore();
        return;
    }
    Gfx::TextLayout layout;
    layout.setFont(m_font);
    layout.setColor(m_textColor);
    layout.setAlignment(m_alignment);
    layout.setNumberOfLines(0);
    layout.setLineBreakMode(Gfx::LineBreakMode::WordWrap);
    layout.setText(m_text.utf8());
    layout.setMaxSize({ width, 0 });
    double height = layout.measure().height;
    painter.save();
    painter.clipToRect({ { 0, 0 }, box.size });
    layout.draw(painter, { { x, m_inset.top - m_contentOffset.y }, { width, height } });
    painter.restore();
}

}
