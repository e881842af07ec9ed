#include "platform/ui/TabBarItem.h"

namespace UI {

std::shared_ptr<TabBarItem> TabBarItem::make(Fnd::Str title, ImagePtr image, ImagePtr selectedImage)
{
    auto item = alloc<TabBarItem>();
    item->m_title = std::move(title);
    item->m_image = std::move(image);
    item->m_selectedImage = std::move(selectedImage);
    return item;
}

void TabBarItem::changed()
{
    if (m_changeHandler) {
        auto handler = m_changeHandler;
        handler();
    }
}

void TabBarItem::setTitle(Fnd::Str title)
{
    m_title = std::move(title);
    changed();
}

void TabBarItem::setImage(ImagePtr image)
{
    m_image = std::move(image);
    changed();
}

void TabBarItem::setSelectedImage(ImagePtr image)
{
    m_selectedImage = std::move(image);
    changed();
}

void TabBarItem::setBadgeValue(Fnd::Str value)
{
    m_badgeValue = std::move(value);
    changed();
}

void TabBarItem::setTitleTextAttributes(Gfx::TextAttributes attributes, bool selected)
{
    (selected ? m_selectedAttributes : m_normalAttributes) = std::move(attributes);
    changed();
}

}
