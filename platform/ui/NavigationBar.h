#pragma once

#include "platform/render/TextStyle.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {

class ImageView;
class Label;
class NavigationBarDelegate;
class NavigationItem;

// The bar at the top of a navigation controller, 44 high below the status bar. It shows the
// top item: the title (or title view) centred, the left items (or a back button when the
// item has none and an item lies below), the right items from the right edge inwards. Its
// background reaches up over the status bar; a hairline image view (under 1 point high)
// lies along its bottom edge.
class NavigationBar : public View {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;
    static constexpr double barHeight = 44;
    static constexpr double contentMargin = 16;
    static constexpr double itemSpacing = 8;

    UI_OBJECT(NavigationBar, View, "UINavigationBar")

    NavigationBar();
    void initWithFrame(const Gfx::Rect& frame) override;
    void dealloc() override;

    std::shared_ptr<NavigationBarDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<NavigationBarDelegate> delegate) { m_delegate = std::move(delegate); }

    // Items, bottom first. Push asks the delegate first; false when refused.
    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return m_items; }
    bool pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated);
    std::shared_ptr<NavigationItem> popNavigationItem(bool animated);
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated);
    std::shared_ptr<NavigationItem> topItem() const { return m_items.empty() ? nullptr : m_items.back(); }
    std::shared_ptr<NavigationItem> backItem() const
    {
        return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2];
    }

    // Appearance.
    void setBarTintColor(const Gfx::Color& color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    void setTitleTextAttributes(Gfx::TextAttributes attributes);
    // A picture over the background colour, stretched over it; nullptr for none.
    const ImagePtr& backgroundImage() const;
    void setBackgroundImage(ImagePtr image);
    // Rebuilds the content with the current tint colour.
    void tintColorDidChange();

    // The back button's tap (the navigation controller pops).
    void setBackHandler(std::function<void()> handler) { m_backHandler = std::move(handler); }

    const std::shared_ptr<ImageView>& hairlineView() const { return m_hairline; }
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

    void layoutSubviews() override;

private:
    void watch(const std::shared_ptr<NavigationItem>& item);
    void rebuildContent();
    void layoutContent();

    std::weak_ptr<NavigationBarDelegate> m_delegate;
    std::vector<std::shared_ptr<NavigationItem>> m_items;
    std::shared_ptr<View> m_background;
    std::shared_ptr<ImageView> m_hairline;
    std::shared_ptr<ImageView> m_backgroundImageView;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<View> m_titleView;
    std::vector<std::shared_ptr<View>> m_leftViews;
    std::vector<std::shared_ptr<View>> m_rightViews;
    std::function<void()> m_backHandler;
    Gfx::Color m_barTintColor { Gfx::Color::rgb(0xF8F8F8) };
    Gfx::TextAttributes m_titleTextAttributes;
    bool m_translucent { true };
};

}
