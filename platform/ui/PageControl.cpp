/*
 * Draws a centred row of page dots in which the current dot may have its own size, spacing, colour
 * and picture. The setters store a value and request a redraw; rowWidth() and dotRect() work out
 * the geometry afresh from m_pages, m_current and m_style, and must agree on the gaps.
 */
#include "platform/ui/PageControl.h"

#include "platform/render/Image.h"
#include "platform/render/Painter.h"

#include <algorithm>

namespace UI {

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Clamps the current page again: on page 4 of 5, a change to 3 pages moves it to 2.
    setCurrentPage(m_current);
    updateHidden();
}

void PageControl::setCurrentPage(int page)
{
    // Zero pages is handled apart, since std::clamp needs an upper bound not below the lower one.
    m_current = m_pages > 0 ? std::clamp(page, 0, m_pages - 1) : 0;
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    updateHidden();
}

void PageControl::updateHidden()
{
    // With the option off, the hidden state is left as it was.
    if (m_hidesForSinglePage)
        setHidden(m_pages <= 1);
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const Gfx::Color& color)
{
    m_tint = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const Gfx::Color& color)
{
    m_currentTint = color;
    setNeedsDisplay();
}

void PageControl::setDotStyle(const DotStyle& style)
{
    m_style = style;
    setNeedsDisplay();
}

// For 4 pages with page 1 current, dots 6 wide, the current one 10, gaps 8 and 12 beside the
// current dot: 18 + 10 + (2 * 12 + 8) = 60.
double PageControl::rowWidth(int pages) const
{
    if (pages <= 0)
        return 0;
    // The gaps next to the current dot are its own; the others the plain gap.
    int adjacent = pages == 1 ? 0 : (m_current == 0 || m_current == pages - 1 ? 1 : 2);
    double others = (pages - 1) * m_style.dotSize.width;
    double gaps = adjacent * m_style.currentSpacing + (pages - 1 - adjacent) * m_style.spacing;
    return others + m_style.currentDotSize.width + gaps;
}

Gfx::Size PageControl::sizeForNumberOfPages(int pages) const
{
    if (pages <= 0)
        return { 0, 0 };
    return { rowWidth(pages), std::max(37.0, std::max(m_style.dotSize.height, m_style.currentDotSize.height)) };
}

Gfx::Rect PageControl::dotRect(int page) const
{
    if (page < 0 || page >= m_pages)
        return {};
    Gfx::Rect box = bounds();
    double x = box.x() + (box.width() - rowWidth(m_pages)) / 2;
    // With the same numbers dot 2 starts at 6 + 12 + 10 + 12 = 40 from the row's left edge.
    for (int i = 0; i < page; ++i) {
        bool nextToCurrent = i == m_current || i + 1 == m_current;
        x += (i == m_current ? m_style.currentDotSize.width : m_style.dotSize.width)
            + (nextToCurrent ? m_style.currentSpacing : m_style.spacing);
    }
    Gfx::Size size = page == m_current ? m_style.currentDotSize : m_style.dotSize;
    return { x, box.midY() - size.height / 2, size.width, size.height };
}

void PageControl::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    for (int i = 0; i < m_pages; ++i) {
        Gfx::Rect dot = dotRect(i);
        bool current = i == m_current;
        Gfx::Path shape;
        // A negative radius selects ellipses; 0 gives square corners.
        if (m_style.cornerRadius < 0)
            shape.addEllipse(dot);
        else
            shape.addRoundedRect(dot, m_style.cornerRadius);
        painter.fillPath(shape, current ? m_currentTint : m_tint);
        const auto& picture = current ? m_style.currentDotImage : m_style.dotImage;
        // The picture goes over the filled shape, which shows through where the picture is
        // transparent.
        if (picture)
            painter.drawImage(*picture, dot);
    }
}

}
