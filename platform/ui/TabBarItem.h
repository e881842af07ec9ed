#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Gfx {
class Image;
}

namespace UI {

// One tab of a tab bar: title, image, selected image, badge and title styles per state
// (normal, selected). The bar that shows the item listens for changes.
class TabBarItem : public Object {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;

    UI_OBJECT_IDENTITY(TabBarItem, Object, "UITabBarItem")
    static std::shared_ptr<TabBarItem> make(Fnd::Str title = {}, ImagePtr image = nullptr, ImagePtr selectedImage = nullptr);

    TabBarItem() = default;

    const Fnd::Str& title() const { return m_title; }
    void setTitle(Fnd::Str title);
    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image);
    // The image shown while selected; the normal image when none is set.
    const ImagePtr& selectedImage() const { return m_selectedImage ? m_selectedImage : m_image; }
    void setSelectedImage(ImagePtr image);
    // Nil hides the badge; an empty text shows a dot-sized badge.
    const Fnd::Str& badgeValue() const { return m_badgeValue; }
    void setBadgeValue(Fnd::Str value);
    std::int64_t tag() const { return m_tag; }

    // Title styles of the normal and the selected state (font, colour).
    const Gfx::TextAttributes& titleTextAttributes(bool selected) const { return selected ? m_selectedAttributes : m_normalAttributes; }
    void setTitleTextAttributes(Gfx::TextAttributes attributes, bool selected);

    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

private:
    void changed();

    Fnd::Str m_title;
    ImagePtr m_image;
    ImagePtr m_selectedImage;
    Fnd::Str m_badgeValue;
    std::int64_t m_tag { 0 };
    Gfx::TextAttributes m_normalAttributes;
    Gfx::TextAttributes m_selectedAttributes;
    std::function<void()> m_changeHandler;
};

}
