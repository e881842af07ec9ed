/*
 * Edits, scrolls and draws wrapped text whose layout is cached in m_pieces and reached through
 * pieces(). That layout knows nothing of insets or padding, so the view adds them to rectangles
 * coming out and subtracts them from points going in. Both setText and replaceRange store the
 * text, put the caret in place and then call textDidChange, which renews the content size before
 * it corrects the offset. A touch is judged in touchesBegan, and the index, anchor and flags noted
 * there steer the moves and the release that follow.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Text16.h"
#include "platform/render/LongTextLayout.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextChunks.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace UI {

TextView::TextView() = default;
// Defined here, where TextChunks is a complete type: the header only declares it, and destroying
// the unique_ptr needs the full definition.
TextView::~TextView() = default;

void TextView::initWithFrame(const Gfx::Rect& frame)
{
    ScrollView::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    std::weak_ptr<TextView> weak = sharedAs<TextView>();
    // The pan recognizer also drives a selecting drag, and its end clears the flag. The closure
    // holds the view weakly, so it does not keep the view alive, and it does nothing once the view
    // is gone.
    panGestureRecognizer().addTarget(weak, [weak](GestureRecognizer& pan) {
        auto self = weak.lock();
        if (!self || !self->m_selectingDrag)
            return;
        if (pan.state() == GestureRecognizer::State::Began || pan.state() == GestureRecognizer::State::Changed)
            self->dragSelectionTo(pan.locationInView(self.get()));
        else if (pan.isFinished())
            self->m_selectingDrag = false;
    });
}

void TextView::setText(Fnd::Str text)
{
    m_text = text.isNil() ? Fnd::Str("") : std::move(text);
    size_t length = Fnd::Text16::length(m_text.utf8());
    // Assigned directly, since the old range may lie past the end of the new text. The ends stored
    // by select() are left as they were and count only if they happen to match.
    m_selectedRange = { length, 0 };
    setNeedsDisplay();
    setNeedsLayout();
    textDidChange(isFirstResponder());
}

void TextView::textDidChange(bool showCaret)
{
    // Without a positive width there is nothing to wrap the text to; layoutSubviews sets the
    // content size once there is one.
    if (textWidth() <= 0)
        return;
    // Comes before the offset limits are read, so that a text that became shorter pulls the offset
    // back to its new end.
    updateContentSize();
    Gfx::Point minimum = minimumContentOffset();
    Gfx::Point maximum = maximumContentOffset();
    Gfx::Point offset = contentOffset();
    Gfx::Point within { std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) };
    if (within != offset)
        setContentOffset(within);
    if (showCaret)
        scrollCaretToVisible();
}

bool TextView::capLength(std::size_t maxLength)
{
    if (Fnd::Text16::length(m_text.utf8()) <= maxLength)
        return false;
    // Going through setText also moves the caret to the end: a text of 12 units capped at 10 ends
    // up with the caret at 10, wherever it was.
    setText(Fnd::Str(Fnd::Text16::substringTo(m_text.utf8(), maxLength)));
    return true;
}

void TextView::setFont(const Gfx::Font& font)
{
    m_font = font;
    setNeedsDisplay();
    setNeedsLayout();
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
    // Keeps the stored range inside the text, which the drawing and typing code rely on when they
    // use it as it is.
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, Fnd::Text16::length(m_text.utf8()));
    m_selectedRange = { clamped.location, clamped.length };
    setNeedsDisplay();
}

double TextView::textHeight(double width) const
{
    // An empty text (or a last empty line) still takes one line.
    if (Gfx::LongTextLayout::isLong(m_text.utf8()))
        return Gfx::LongTextLayout(m_text.utf8(), m_font, m_alignment, std::max(1.0, width)).height();
    std::string measured = m_text.utf8();
    // The added letter gives the last empty line something to measure: "a\n" is measured as "a\nX"
    // and so takes two lines.
    if (measured.empty() || measured.back() == '\n')
        measured += "X";
    return Gfx::TextLayout::measure(measured, m_font, { std::max(1.0, width), 0 }).height;
}

Gfx::Size TextView::sizeThatFits(Gfx::Size size) const
{
    // A width of 0 or less means no limit was given, and the view's current width is used. With
    // side insets of 0, a width of 200 leaves 190 for the text after the padding.
    double width = size.width > 0 ? size.width : bounds().size.width;
    double textWidth = width - m_inset.left - m_inset.right - 2 * lineFragmentPadding;
    return { width, textHeight(textWidth) + m_inset.top + m_inset.bottom };
}

// Can be zero or negative while the view is narrower than its insets and padding; textDidChange,
// layoutSubviews and draw return early then.
double TextView::textWidth() const { return bounds().size.width - m_inset.left - m_inset.right - 2 * lineFragmentPadding; }

Gfx::TextChunks& TextView::pieces() const
{
    if (m_pieces && m_pieces->isFor(m_text.utf8(), m_font, m_alignment, textWidth()))
        return *m_pieces;
    // When only the text differs, the existing layout object is given the new text instead of
    // being built again. A change of font, alignment or width replaces the object, so a reference
    // from an earlier call must not be kept across one.
    if (m_pieces && m_pieces->isLaidOutAs(m_font, m_alignment, textWidth()))
        m_pieces->setText(m_text.utf8());
    else
        m_pieces = std::make_unique<Gfx::TextChunks>(m_text.utf8(), m_font, m_alignment, textWidth());
    return *m_pieces;
}

void TextView::updateContentSize()
{
    Gfx::Size size { bounds().size.width, pieces().height() + m_inset.top + m_inset.bottom };
    if (size != contentSize())
        setContentSize(size);
}

void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (textWidth() <= 0)
        return;
    // What is shown laid out; the text at the top stays there.
    Gfx::Rect shown = bounds();
    // The band is given in the text's coordinates, hence without the top inset. Laying it out
    // replaces estimated heights with real ones, and the result tells how far the shown text
    // shifted.
    double moved = pieces().layOutBand(shown.y() - m_inset.top, shown.maxY() - m_inset.top);
    updateContentSize();
    if (moved != 0) {
        Gfx::Point offset = contentOffset();
        // The offset follows the shift: if the lines above prove 30 points taller, an offset of
        // 500 becomes 530 and the same text stays in view. The inner max keeps the upper limit
        // from falling below the lower one, which std::clamp does not allow.
        offset.y = std::clamp(offset.y + moved, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
        setContentOffset(offset);
    }
}

Gfx::Rect TextView::caretRectAt(std::size_t index)
{
    Gfx::Rect caret = pieces().caretRect(index);
    return { caret.x() + m_inset.left + lineFragmentPadding, caret.y() + m_inset.top, caret.width(), caret.height() };
}

std::size_t TextView::closestIndexTo(Gfx::Point point)
{
    // The reverse of the shift in caretRectAt; both must change together, or clicks and the caret
    // would no longer agree.
    return pieces().closestIndex({ point.x - m_inset.left - lineFragmentPadding, point.y - m_inset.top });
}

void TextView::scrollCaretToVisible()
{
    if (!isScrollEnabled())
        return;
    // (Laying the caret's line out makes the height nearer.)
    Gfx::Rect caret = caretRectAt(selectionFocus());
    updateContentSize();
    // With the inset below the last line, as typing at the end shows it.
    scrollRectToVisible({ caret.x(), caret.y() - m_inset.top, 1, caret.height() + m_inset.top + m_inset.bottom }, false);
}

bool TextView::replaceRange(Gfx::TextRange range, const std::string& replacement)
{
    // Holds the view for the whole call, as a delegate may drop the last other reference to it.
    auto self = sharedView();
    size_t length = Fnd::Text16::length(m_text.utf8());
    Fnd::Range clamped = Fnd::Text16::clamp({ range.location, range.length }, length);
    auto delegate = this->delegate();
    if (delegate && !delegate->shouldChangeTextInRange(*this, { clamped.location, clamped.length }, replacement))
        return false;
    // The delegate may have changed the text itself; keep the range inside it.
    clamped = Fnd::Text16::clamp(clamped, Fnd::Text16::length(m_text.utf8()));
    m_text = Fnd::Str(Fnd::Text16::replace(m_text.utf8(), clamped, replacement));
    // The caret goes behind the new text: replacing { 2, 3 } with "ab" puts it at 4.
    m_selectedRange = { clamped.location + Fnd::Text16::length(replacement), 0 };
    setNeedsDisplay();
    textDidChange(true);
    // The delegate is fetched again, because it may have been changed or released since it was
    // asked.
    if (auto current = this->delegate())
        current->textViewDidChange(*this);
    return true;
}

// An empty selection makes this a plain insertion at the caret; otherwise the selected text is
// replaced.
bool TextView::insertText(const std::string& text) { return replaceRange(m_selectedRange, text); }

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    auto self = sharedView();
    if (auto delegate = this->delegate(); delegate && !delegate->textViewShouldBeginEditing(*this))
        return false;
    if (!View::becomeFirstResponder())
        return false;
    // The keyboard is touched only when an environment exists, so editing also works without one.
    // It is shown before the delegate hears that editing began.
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
    // The delegate's consent comes before the state changes, and it is told of the end before the
    // keyboard hides.
    View::resignFirstResponder();
    if (auto delegate = this->delegate())
        delegate->textViewDidEndEditing(*this);
    if (Fnd::Environment::currentOrNull())
        Keyboard::shared().hide();
    return true;
}

void TextView::touchesBegan(const TouchSet& touches, Event* event)
{
    ScrollView::touchesBegan(touches, event);
    Gfx::Point point = touches.front()->locationInView(this);
    m_pressIndex = closestIndexTo(point);
    // Noted now because touchesEnded makes the view first responder, after which a first tap could
    // not be told from a later one.
    m_pressedWhileEditing = isFirstResponder();
    // A drag that begins on the selected text moves the selection's nearer end.
    m_selectingDrag = false;
    if (m_pressedWhileEditing && m_selectedRange.length > 0) {
        Gfx::Rect visible = bounds();
        for (auto& rect : pieces().selectionRects(m_selectedRange.location, m_selectedRange.end(), visible.y() - m_inset.top, visible.maxY())) {
            Gfx::Rect shown { rect.x() + m_inset.left + lineFragmentPadding, rect.y() + m_inset.top, rect.width(), rect.height() };
            if (shown.contains(point))
                m_selectingDrag = true;
        }
        // Compares the distances from the press to both ends, each cut off at 0 to avoid unsigned
        // wrap. With 10 to 20 selected, a press at 12 is 2 from the start and 8 from the end, so
        // 20 becomes the anchor and the start moves. At 15 the distances are equal and the end
        // moves.
        bool nearerStart = m_pressIndex - std::min(m_pressIndex, m_selectedRange.location) < m_selectedRange.end() - std::min(m_pressIndex, m_selectedRange.end());
        m_dragAnchor = nearerStart ? m_selectedRange.end() : m_selectedRange.location;
    }
}

void TextView::touchesMoved(const TouchSet& touches, Event* event)
{
    ScrollView::touchesMoved(touches, event);
    if (m_selectingDrag)
        dragSelectionTo(touches.front()->locationInView(this));
}

void TextView::dragSelectionTo(Gfx::Point point)
{
    // Past the top or the bottom the text follows the pointer.
    Gfx::Rect visible = bounds();
    // Negative above the visible part and positive below it, so it can be added to the offset:
    // with 100 to 300 visible, a point at 320 scrolls by 20.
    double past = point.y < visible.minY() ? point.y - visible.minY() : point.y > visible.maxY() ? point.y - visible.maxY() : 0;
    if (past != 0) {
        Gfx::Point offset = contentOffset();
        offset.y = std::clamp(offset.y + past, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
        setContentOffset(offset);
    }
    // The anchor stays fixed for the whole drag, so pulling past it turns the selection round
    // instead of stopping there.
    select(m_dragAnchor, closestIndexTo(point));
}

void TextView::touchesEnded(const TouchSet& touches, Event* event)
{
    // Kept before the flag is cleared, so that the release of a selecting drag does not collapse
    // the new selection to a caret.
    bool selecting = m_selectingDrag;
    m_selectingDrag = false;
    if (!m_editable) {
        ScrollView::touchesEnded(touches, event);
        return;
    }
    becomeFirstResponder();
    // Uses the index from the press, not from the release. A single tap that only starts the
    // editing moves no caret, as m_pressedWhileEditing is still false for it.
    if (touches.front()->tapCount() >= 2)
        selectWordAt(m_pressIndex);
    else if (m_pressedWhileEditing && !selecting)
        select(m_pressIndex, m_pressIndex);
}

void TextView::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Rect box = bounds();
    double x = m_inset.left + lineFragmentPadding;
    if (textWidth() <= 0)
        return;
    // Only the lines within the bounds are drawn (and laid out).
    double top = box.y() - m_inset.top;
    double bottom = box.maxY() - m_inset.top;
    // The highlight is painted before the text, so the glyphs lie on top of it.
    if (m_selectedRange.length > 0 && isFirstResponder()) {
        for (auto& rect : pieces().selectionRects(m_selectedRange.location, m_selectedRange.end(), top, bottom))
            painter.fillRect({ rect.x() + x, rect.y() + m_inset.top, rect.width(), rect.height() }, TextInput::selectionColor());
    }
    if (m_text.isEmpty())
        return;
    pieces().draw(painter, m_textColor, { x, m_inset.top }, top, bottom);
}

}
