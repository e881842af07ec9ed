#pragma once

#include "platform/ui/Control.h"

#include <memory>

namespace Gfx {
class Image;
}

namespace UI {

// A row of dots, the current page highlighted; hidden for a single page when asked. By default
// round dots 7 wide, 9 apart; the size, corner radius and picture of the dots and of the
// current dot, and the gap around the current dot, can be set (a banner's page dots).
class PageControl : public Control {
public:
    UI_OBJECT(PageControl, Control, "UIPageControl")

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to 0 .. pages − 1.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const Gfx::Color& color);
    void setCurrentPageIndicatorTintColor(const Gfx::Color& color);

    // Custom dots: sizes, corner radius (a negative radius draws ellipses), the gap between
    // dots and the gap on each side of the current dot, and pictures drawn over the colour.
    struct DotStyle {
        Gfx::Size dotSize { 7, 7 };
        Gfx::Size currentDotSize { 7, 7 };
        double cornerRadius { -1 };
        double spacing { 9 };
        double currentSpacing { 9 };
        std::shared_ptr<const Gfx::Image> dotImage;
        std::shared_ptr<const Gfx::Image> currentDotImage;
    };
    void setDotStyle(const DotStyle& style);

    Gfx::Size sizeForNumberOfPages(int pages) const;
    // The dot of a page in the control's bounds (an empty rect past the pages).
    Gfx::Rect dotRect(int page) const;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    void updateHidden();
    double rowWidth(int pages) const;

    int m_pages { 0 };
    int m_current { 0 };
    bool m_hidesForSinglePage { false };
    Gfx::Color m_tint { Gfx::Color::white(1, 0.3) };
    Gfx::Color m_currentTint { Gfx::Color::whiteColor() };
    DotStyle m_style;
};

}
