#include "platform/ui/PageControl.h"

#include "platform/render/Painter.h"

#include <algorithm>

namespace UI {

namespace {
constexpr double s_pageDotSize = 7;
constexpr double s_pageDotSpacing = 9;
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    setCurrentPage(m_current);
    updateHidden();
}

void PageControl::setCurrentPage(int page)
{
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

Gfx::Size PageControl::sizeForNumberOfPages(int pages) const
{
    if (pages <= 0)
        return { 0, 0 };
    return { pages * s_pageDotSize + (pages - 1) * s_pageDotSpacing, 37 };
}

void PageControl::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    Gfx::Rect box = bounds();
    double width = sizeForNumberOfPages(m_pages).width;
    double x = box.x() + (box.width() - width) / 2;
    double y = box.midY() - s_pageDotSize / 2;
    for (int i = 0; i < m_pages; ++i) {
        Gfx::Path dot;
        dot.addEllipse({ x, y, s_pageDotSize, s_pageDotSize });
        painter.fillPath(dot, i == m_current ? m_currentTint : m_tint);
        x += s_pageDotSize + s_pageDotSpacing;
    }
}

}
