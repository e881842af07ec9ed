#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UI {

class Label;
class PageMenuDataSource;
class PageMenuDelegate;

// A paged container with a menu bar: a horizontal row of page titles over a content area
// that pages sideways, one child controller per page. Pages are asked of the data source
// when first shown and kept until reloadData; only the current page takes part in the
// container's appearance calls. Tapping a title, or a swipe that settles on a page, enters
// that page: the delegate hears will-enter, the page appears, then did-enter.
class PageMenuController : public ViewController, public ScrollViewDelegate {
public:
    UI_OBJECT(PageMenuController, ViewController, "WMPageController")

    enum class MenuViewStyle { Default, Line };
    enum class MenuViewLayoutMode { Scatter, Left };

    void viewDidLoad() override;

    std::weak_ptr<PageMenuDataSource> dataSource;
    std::weak_ptr<PageMenuDelegate> delegate;

    // Menu look; applied at the next reloadData.
    MenuViewStyle menuViewStyle { MenuViewStyle::Default };
    MenuViewLayoutMode menuViewLayoutMode { MenuViewLayoutMode::Scatter };
    double progressHeight { 2 };
    Gfx::Color progressColor { Gfx::Color::rgb(0xFF0000) };
    // Space between the underline and the menu's bottom edge.
    double progressViewBottomSpace { 0 };
    // 0: the item's width.
    double progressWidth { 0 };
    std::string titleFontName;
    double titleSizeNormal { 15 };
    double titleSizeSelected { 18 };
    Gfx::Color titleColorNormal { Gfx::Color::rgb(0x000000) };
    Gfx::Color titleColorSelected { Gfx::Color::rgb(0xA8200D) };
    // Left and right insets of the menu's scroll view.
    double menuContentInsetLeft { 0 };
    double menuContentInsetRight { 0 };
    // The item width when the data source gives none.
    double menuItemWidth { 65 };

    // Asks the data source again: titles, widths, frames; drops every page controller and
    // enters the selected page (kept when still inside the new count, else the first).
    void reloadData();

    int pageCount() const { return m_count; }
    int selectIndex() const { return m_selected; }
    // Enters page `index` (clamped); the content moves there without animation.
    void setSelectIndex(int index);
    std::shared_ptr<ViewController> currentViewController() const;
    // The page controllers shown so far, by index.
    const std::map<int, std::shared_ptr<ViewController>>& displayedControllers() const { return m_displayed; }

    const std::shared_ptr<ScrollView>& menuView() const { return m_menuView; }
    const std::shared_ptr<ScrollView>& contentView() const { return m_contentView; }
    const std::shared_ptr<View>& progressView() const { return m_progressView; }
    const std::vector<std::shared_ptr<Label>>& menuItems() const { return m_items; }

    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    void layoutMenu();
    void styleItems();
    void enterPage(int index);
    void settleOnContentOffset();

    int m_count { 0 };
    int m_selected { 0 };
    int m_entered { -1 };
    std::vector<Fnd::Str> m_titles;
    std::map<int, std::shared_ptr<ViewController>> m_displayed;
    std::shared_ptr<ScrollView> m_menuView;
    std::shared_ptr<ScrollView> m_contentView;
    std::shared_ptr<View> m_progressView;
    std::vector<std::shared_ptr<Label>> m_items;
};

}
