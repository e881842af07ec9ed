#pragma once

#include "platform/ui/Control.h"

#include <memory>

namespace UI {

class ImageView;
class Label;
class TabBarItem;

// The control that shows one tab bar item: its image (the selected image while selected)
// above its title, and its badge.
class TabBarButton : public Control {
public:
    UI_OBJECT(TabBarButton, Control, "UITabBarButton")

    TabBarButton();
    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<TabBarItem> item() const { return m_item.lock(); }
    // Shows the item with the bar's colours for the selected and the normal state.
    void configure(const std::shared_ptr<TabBarItem>& item, bool selected, const Gfx::Color& selectedColor,
        const Gfx::Color& normalColor);

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Label>& badgeLabel() const { return m_badgeLabel; }

    void layoutSubviews() override;

private:
    std::weak_ptr<TabBarItem> m_item;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_badgeLabel;
};

}
