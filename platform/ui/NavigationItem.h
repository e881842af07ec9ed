#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: the title (or a title view), the left and right
// bar button items and whether the back button is hidden. The bar that shows the item
// listens for changes.
class NavigationItem : public Object {
public:
    using ItemPtr = std::shared_ptr<BarButtonItem>;

    UI_OBJECT_IDENTITY(NavigationItem, Object, "UINavigationItem")
    static std::shared_ptr<NavigationItem> make(Fnd::Str title = {});

    NavigationItem() = default;

    const Fnd::Str& title() const { return m_title; }
    void setTitle(Fnd::Str title);
    const std::shared_ptr<View>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view);

    ItemPtr leftBarButtonItem() const { return m_leftItems.empty() ? nullptr : m_leftItems.front(); }
    void setLeftBarButtonItem(ItemPtr item);
    const std::vector<ItemPtr>& leftBarButtonItems() const { return m_leftItems; }
    void setLeftBarButtonItems(std::vector<ItemPtr> items);
    ItemPtr rightBarButtonItem() const { return m_rightItems.empty() ? nullptr : m_rightItems.front(); }
    void setRightBarButtonItem(ItemPtr item);
    // Laid out from the right edge inwards, first item rightmost.
    const std::vector<ItemPtr>& rightBarButtonItems() const { return m_rightItems; }
    bool hidesBackButton() const { return m_hidesBackButton; }

    // The bar showing this item (one at a time).
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

private:
    void changed();

    Fnd::Str m_title;
    std::shared_ptr<View> m_titleView;
    std::vector<ItemPtr> m_leftItems;
    std::vector<ItemPtr> m_rightItems;
    bool m_hidesBackButton { false };
    std::function<void()> m_changeHandler;
};

}
