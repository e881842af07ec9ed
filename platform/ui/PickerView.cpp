/*
 * Shows columns of text rows around a selected row and turns a tap or a vertical drag into a new
 * selection. Row counts and titles are copied from the data source on reload, and labels are then
 * built only for the rows near each selection. A touch is judged when it lifts: the start point
 * picks the wheel, the movement picks the row, and settle stores it and tells the delegate. The
 * counts, selections, titles and labels are parallel lists indexed by component, so a reload
 * rebuilds them together.
 */
#include "platform/ui/PickerView.h"

#include "platform/render/Painter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace UI {

UI_REGISTER_CLASS(PickerView)

namespace {

// Rows kept on each side of the selected one, so a wheel has at most five labels.
constexpr std::int64_t shownAround = 2;

}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource)
{
    // Reloading at once keeps the copied rows in step with the source; a null source empties the
    // picker.
    m_dataSource = std::move(dataSource);
    reloadAllComponents();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate)
{
    m_delegate = std::move(delegate);
}

void PickerView::setShowsSelectionIndicator(bool shows)
{
    m_showsSelectionIndicator = shows;
    setNeedsDisplay();
}

void PickerView::reloadAllComponents()
{
    auto source = dataSource();
    const std::int64_t components = source ? std::max<std::int64_t>(0, source->numberOfComponentsInPickerView(*this)) : 0;
    m_rows.assign(static_cast<std::size_t>(components), 0);
    // Resizing rather than assigning preserves the selections of wheels that remain; added wheels
    // start at row 0.
    m_selected.resize(static_cast<std::size_t>(components), 0);
    m_titles.assign(static_cast<std::size_t>(components), {});
    for (std::int64_t c = 0; c < components; ++c) {
        const auto index = static_cast<std::size_t>(c);
        m_rows[index] = std::max<std::int64_t>(0, source->numberOfRowsInComponent(*this, c));
        for (std::int64_t r = 0; r < m_rows[index]; ++r)
            m_titles[index].push_back(source->titleForRow(*this, r, c));
        // A selection of 7 becomes 4 when the wheel shrinks to five rows. A wheel without rows
        // stores 0, and the inner maximum keeps the upper bound from falling to -1.
        m_selected[index] = std::clamp<std::int64_t>(m_selected[index], 0, std::max<std::int64_t>(0, m_rows[index] - 1));
    }
    rebuildLabels();
}

std::int64_t PickerView::numberOfRowsInComponent(std::int64_t component) const
{
    // The other row methods rely on this check: an invalid component looks like an empty wheel, so
    // they stop before indexing the lists.
    if (component < 0 || component >= numberOfComponents())
        return 0;
    return m_rows[static_cast<std::size_t>(component)];
}

std::int64_t PickerView::selectedRowInComponent(std::int64_t component) const
{
    // The stored 0 of an empty wheel is not a real row, so the count decides.
    if (numberOfRowsInComponent(component) == 0)
        return -1;
    return m_selected[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(std::int64_t row, std::int64_t component, bool)
{
    const std::int64_t rows = numberOfRowsInComponent(component);
    // Returning here also keeps the clamp below from getting an upper bound of -1.
    if (rows == 0)
        return;
    m_selected[static_cast<std::size_t>(component)] = std::clamp<std::int64_t>(row, 0, rows - 1);
    rebuildLabels();
}

double PickerView::componentWidth() const
{
    // The width is shared equally, and the empty case avoids dividing by zero.
    return m_rows.empty() ? 0 : bounds().width() / static_cast<double>(m_rows.size());
}

Gfx::Rect PickerView::rectForRow(std::int64_t row, std::int64_t component) const
{
    if (row < 0 || row >= numberOfRowsInComponent(component))
        return {};
    // The selected row sits in the vertical middle and the others are offset from it. In a picker
    // 160 high with row 3 selected, row 3 starts at 64, row 4 at 96 and row 1 at 0.
    const double middle = bounds().height() / 2 - rowHeight / 2;
    const double offset = static_cast<double>(row - m_selected[static_cast<std::size_t>(component)]) * rowHeight;
    return { componentWidth() * static_cast<double>(component), middle + offset, componentWidth(), rowHeight };
}

std::vector<std::shared_ptr<Label>> PickerView::visibleLabels(std::int64_t component) const
{
    if (component < 0 || component >= static_cast<std::int64_t>(m_labels.size()))
        return {};
    return m_labels[static_cast<std::size_t>(component)];
}

// Labels are replaced, not moved, on each selection change, because the set of rows, the fonts and
// the colours all depend on the selected row.
void PickerView::rebuildLabels()
{
    for (auto& wheel : m_labels)
        for (auto& label : wheel)
            label->removeFromSuperview();
    m_labels.assign(m_rows.size(), {});
    // Outer rows can reach past a low picker's bounds and must not be drawn over its neighbours.
    setClipsToBounds(true);
    for (std::size_t c = 0; c < m_rows.size(); ++c) {
        const auto component = static_cast<std::int64_t>(c);
        const std::int64_t selected = m_selected[c];
        // Near the ends fewer rows are shown: selecting row 0 gives rows 0 to 2. An empty wheel
        // has a last row of -1, so the loop does not run.
        for (std::int64_t r = std::max<std::int64_t>(0, selected - shownAround);
             r <= std::min(m_rows[c] - 1, selected + shownAround); ++r) {
            auto label = Label::make(rectForRow(r, component));
            // Touches on a row have to reach the picker itself, which does the tap and drag
            // handling.
            label->setUserInteractionEnabled(false);
            label->setText(m_titles[c][static_cast<std::size_t>(r)]);
            label->setTextAlignment(Gfx::TextAlignment::Center);
            const bool current = r == selected;
            label->setFont(Gfx::Font::system(current ? 20 : 17));
            label->setTextColor(current ? Gfx::Color::rgb(0x000000) : Gfx::Color::rgb(0x999999));
            addSubview(label);
            m_labels[c].push_back(label);
        }
    }
    setNeedsDisplay();
}

void PickerView::layoutSubviews()
{
    View::layoutSubviews();
    for (std::size_t c = 0; c < m_labels.size(); ++c) {
        // Must match the first row used in rebuildLabels, since a label's row is known only from
        // its place in the list.
        const std::int64_t first = std::max<std::int64_t>(0, m_selected[c] - shownAround);
        for (std::size_t i = 0; i < m_labels[c].size(); ++i)
            m_labels[c][i]->setFrame(rectForRow(first + static_cast<std::int64_t>(i), static_cast<std::int64_t>(c)));
    }
}

void PickerView::touchesBegan(const TouchSet& touches, Event* event)
{
    // Kept until the lift, where it supplies both the wheel and the distance dragged.
    if (!touches.empty())
        m_touchStart = touches.front()->locationInView(this);
    View::touchesBegan(touches, event);
}

void PickerView::touchesEnded(const TouchSet& touches, Event* event)
{
    if (touches.empty() || m_rows.empty() || componentWidth() <= 0) {
        View::touchesEnded(touches, event);
        return;
    }
    const Gfx::Point end = touches.front()->locationInView(this);
    // The wheel comes from where the touch began, so a drag that drifts sideways still moves its
    // own wheel. With three wheels across 300 points, a start at x 250 gives wheel 2; the clamp
    // covers starts on or beyond the edges.
    const auto component = std::clamp<std::int64_t>(static_cast<std::int64_t>(m_touchStart.x / componentWidth()), 0,
        numberOfComponents() - 1);
    const std::int64_t selected = selectedRowInComponent(component);
    if (selected < 0)
        return;
    const double moved = end.y - m_touchStart.y;
    std::int64_t row = selected;
    // Half a row, 16 points, separates a drag from a tap. A drag of -70 points rounds to -2 rows
    // and so moves the selection two rows on.
    if (std::abs(moved) >= rowHeight / 2) {
        // Dragging up brings later rows to the middle.
        row = selected - static_cast<std::int64_t>(std::lround(moved / rowHeight));
    } else {
        // A tap counts rows from the middle: at y 120 in a picker 160 high it is 40 points below,
        // which rounds to one row later.
        const double fromMiddle = end.y - bounds().height() / 2;
        row = selected + static_cast<std::int64_t>(std::lround(fromMiddle / rowHeight));
    }
    settle(row, component);
}

void PickerView::settle(std::int64_t row, std::int64_t component)
{
    const std::int64_t rows = numberOfRowsInComponent(component);
    // Needs a wheel with rows, which touchesEnded has checked. Clamping here as well means the
    // delegate hears the row really selected, even when a drag ran past the end.
    row = std::clamp<std::int64_t>(row, 0, rows - 1);
    // The selection is stored first, so a delegate that asks the picker gets the new row. It is
    // told even if the row did not change.
    selectRow(row, component);
    if (auto told = delegate())
        told->didSelectRow(*this, row, component);
}

void PickerView::draw(Gfx::Painter& painter, const Gfx::Rect& rect)
{
    View::draw(painter, rect);
    if (!m_showsSelectionIndicator)
        return;
    // The same formula as in rectForRow, so the lines frame the selected row; at a height of 160
    // they lie at 64 and 95.5, the lower one just inside the row.
    const double top = bounds().height() / 2 - rowHeight / 2;
    const Gfx::Color line = Gfx::Color::rgb(0xDDDDDD);
    painter.fillRect({ 0, top, bounds().width(), 0.5 }, line);
    painter.fillRect({ 0, top + rowHeight - 0.5, bounds().width(), 0.5 }, line);
}

}
