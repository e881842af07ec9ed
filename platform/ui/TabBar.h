#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gfx {
class Image;
}

namespace UI {

class ImageView;
class TabBarButton;
class TabBarDelegate;
class TabBarItem;

enum class BarStyle { Default, Black };

// The bar of a tab bar controller: one button per item in equal widths across the top 49
// points (the rest is the bottom inset). A tap on an item asks the selection handler (the
// controller: should-select, select) and then tells the delegate of the tap. Views added
// by clients (a centre button, a dot) stay above the item buttons.
class TabBar : public View {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;
    static constexpr double barHeight = 49;

    UI_OBJECT(TabBar, View, "UITabBar")

    TabBar();
    void initWithFrame(const Gfx::Rect& frame) override;
    void dealloc() override;

    std::shared_ptr<TabBarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TabBarDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool animated = false);
    std::shared_ptr<TabBarItem> selectedItem() const { return m_selectedItem.lock(); }
    void setSelectedItem(const std::shared_ptr<TabBarItem>& item);

    // Selected title and image colour, and the unselected title colour.
    void setSelectedTintColor(const Gfx::Color& color);
    void setUnselectedItemTintColor(const Gfx::Color& color);
    BarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(BarStyle style) { m_barStyle = style; }
    void setBackgroundImage(ImagePtr image);
    Gfx::Color barTintColor() const { return backgroundColor(); }
    void setBarTintColor(const Gfx::Color& color) { setBackgroundColor(color); }

    // The controller's part of a tap: returns after selecting (or refusing) the item.
    void setSelectionHandler(std::function<void(const std::shared_ptr<TabBarItem>&)> handler)
    {
        m_selectionHandler = std::move(handler);
    }
    // Taps the item as a finger would (selection handler, then delegate).
    void tapItem(const std::shared_ptr<TabBarItem>& item);

    const std::vector<std::shared_ptr<TabBarButton>>& itemButtons() const { return m_buttons; }

    void layoutSubviews() override;

private:
    void rebuildButtons();
    void refreshButtons();

    std::weak_ptr<TabBarDelegate> m_delegate;
    std::vector<std::shared_ptr<TabBarItem>> m_items;
    std::weak_ptr<TabBarItem> m_selectedItem;
    std::shared_ptr<ImageView> m_backgroundImageView;
    std::shared_ptr<View> m_shadowLine;
    std::shared_ptr<View> m_buttonContainer;
    std::vector<std::shared_ptr<TabBarButton>> m_buttons;
    std::function<void(const std::shared_ptr<TabBarItem>&)> m_selectionHandler;
    Gfx::Color m_selectedTint { Gfx::Color::rgb(0x007AFF) };
    Gfx::Color m_unselectedTint { Gfx::Color::rgb(0x999999) };
    BarStyle m_barStyle { BarStyle::Default };
};

}
