/*
 * Builds bar button items with a title, an image or a custom view, and runs the stored action on
 * request. Each factory fills only its own kind of content.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace UI {

std::shared_ptr<BarButtonItem> BarButtonItem::make(Fnd::Str title, BarButtonItemStyle style, std::function<void()> action)
{
    auto item = alloc<BarButtonItem>();
    item->m_title = std::move(title);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::make(ImagePtr image, BarButtonItemStyle style, std::function<void()> action)
{
    auto item = alloc<BarButtonItem>();
    item->m_image = std::move(image);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::makeWithCustomView(std::shared_ptr<View> view)
{
    auto item = alloc<BarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

void BarButtonItem::performAction()
{
    if (!m_enabled || !m_action)
        return;
    // The local copy keeps the callable alive during the call, even if the action releases this
    // item.
    auto action = m_action;
    action();
}

}
