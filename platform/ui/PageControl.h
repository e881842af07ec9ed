#pragma once

#include "platform/ui/Control.h"

namespace UI {

// A row of dots, the current page highlighted; hidden for a single page when asked.
class PageControl : public Control {
public:
    UI_OBJECT(PageControl, Control, "UIPageControl")

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to 0 .. pages − 1.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    Gfx::Color pageIndicatorTintColor() const { return m_tint; }
    void setPageIndicatorTintColor(const Gfx::Color& color);
    Gfx::Color currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const Gfx::Color& color);

    Gfx::Size sizeForNumberOfPages(int pages) const;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    void updateHidden();

    int m_pages { 0 };
    int m_current { 0 };
    bool m_hidesForSinglePage { false };
    Gfx::Color m_tint { Gfx::Color::white(1, 0.3) };
    Gfx::Color m_currentTint { Gfx::Color::whiteColor() };
};

}
