/*
 * Holds one screen's bar content; the setters store the new value first and then call the change
 * handler, so the listener reads the updated item.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace UI {

std::shared_ptr<NavigationItem> NavigationItem::make(Fnd::Str title)
{
    auto item = alloc<NavigationItem>();
    item->m_title = std::move(title);
    return item;
}

void NavigationItem::changed()
{
    // Works on a copy, because the handler may call setChangeHandler() and so destroy the function
    // that is still running.
    if (m_changeHandler) {
        auto handler = m_changeHandler;
        handler();
    }
}

void NavigationItem::setTitle(Fnd::Str title)
{
    m_title = std::move(title);
    changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view)
{
    m_titleView = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItem(ItemPtr item)
{
    m_leftItems.clear();
    if (item)
        m_leftItems.push_back(std::move(item));
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<ItemPtr> items)
{
    // Nulls are dropped, so leftBarButtonItem() returns null only for an empty list.
    std::erase(items, nullptr);
    m_leftItems = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(ItemPtr item)
{
    m_rightItems.clear();
    if (item)
        m_rightItems.push_back(std::move(item));
    changed();
}

}
