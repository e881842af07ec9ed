/*
 * Declares the model of one navigation bar button, which holds content, style and action but draws
 * nothing itself. The factories decide which content is set, so a user of the item checks the
 * custom view, image and title to see what to show.
 */
#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/Object.h"

#include <functional>
#include <memory>

namespace Gfx {
class Image;
}

namespace UI {

class View;

enum class BarButtonItemStyle { Plain, Done };

// A button of a navigation bar: a title or an image with an action, or a custom view (which
// then handles its own touches).
class BarButtonItem : public Object {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;

    UI_OBJECT_IDENTITY(BarButtonItem, Object, "UIBarButtonItem")

    static std::shared_ptr<BarButtonItem> make(Fnd::Str title, BarButtonItemStyle style = BarButtonItemStyle::Plain,
        std::function<void()> action = {});
    static std::shared_ptr<BarButtonItem> make(ImagePtr image, BarButtonItemStyle style = BarButtonItemStyle::Plain,
        std::function<void()> action = {});
    static std::shared_ptr<BarButtonItem> makeWithCustomView(std::shared_ptr<View> view);

    BarButtonItem() = default;

    // The reference is to the item's own string, so it must not be used after the item is gone.
    const Fnd::Str& title() const { return m_title; }
    void setTitle(Fnd::Str title) { m_title = std::move(title); }
    const ImagePtr& image() const { return m_image; }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style) { m_style = style; }
    // Null unless the item came from makeWithCustomView with a view.
    const std::shared_ptr<View>& customView() const { return m_customView; }
    bool isEnabled() const { return m_enabled; }

    // Runs the action (when enabled).
    void performAction();

private:
    Fnd::Str m_title;
    ImagePtr m_image;
    std::shared_ptr<View> m_customView;
    // May be empty, as it is for custom views; performAction then does nothing.
    std::function<void()> m_action;
    BarButtonItemStyle m_style { BarButtonItemStyle::Plain };
    bool m_enabled { true };
};

}
