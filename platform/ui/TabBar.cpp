/*
 * Shows a row of buttons for a list of items. setItems replaces the list and rebuilds the buttons,
 * while a change of selection, tint or item only reconfigures them through refreshButtons. Taps go
 * to tapItem, where the selection handler decides on the selection, or the bar selects by itself
 * when there is none. Buttons and items are paired by index, so the two lists must change
 * together.
 */
#include "platform/ui/TabBar.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarDelegate.h"
#include "platform/ui/TabBarItem.h"

#include <algorithm>

namespace UI {

TabBar::TabBar() = default;

void TabBar::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0xF8F8F8));
    m_backgroundImageView = ImageView::make();
    m_backgroundImageView->setContentMode(Gfx::ContentMode::ScaleToFill);
    addSubview(m_backgroundImageView);
    m_shadowLine = View::make();
    m_shadowLine->setUserInteractionEnabled(false);
    m_shadowLine->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.3));
    addSubview(m_shadowLine);
    // The buttons get their own container, so rebuilding them later leaves them below views that
    // clients have added to the bar since.
    m_buttonContainer = View::make();
    addSubview(m_buttonContainer);
    layoutSubviews();
}

void TabBar::dealloc()
{
    for (auto& item : m_items)
        item->setChangeHandler({});
    View::dealloc();
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items, bool)
{
    // Old items stop reporting to this bar. This comes before the new handlers are set, so an item
    // in both lists keeps a working one.
    for (auto& item : m_items)
        item->setChangeHandler({});
    std::erase(items, nullptr);
    m_items = std::move(items);
    // The bar owns the items, so a strong reference in their handlers would form a cycle.
    std::weak_ptr<TabBar> weak = sharedAs<TabBar>();
    for (auto& item : m_items) {
        item->setChangeHandler([weak] {
            if (auto bar = weak.lock())
                bar->refreshButtons();
        });
    }
    // The selection survives when its item is in the new list; otherwise nothing is selected.
    auto selected = selectedItem();
    if (selected && std::find(m_items.begin(), m_items.end(), selected) == m_items.end())
        m_selectedItem.reset();
    rebuildButtons();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item)
{
    // Null passes and clears the selection; an item from outside the list is ignored.
    if (item && std::find(m_items.begin(), m_items.end(), item) == m_items.end())
        return;
    m_selectedItem = item;
    refreshButtons();
}

void TabBar::setSelectedTintColor(const Gfx::Color& color)
{
    m_selectedTint = color;
    refreshButtons();
}

void TabBar::setUnselectedItemTintColor(const Gfx::Color& color)
{
    m_unselectedTint = color;
    refreshButtons();
}

void TabBar::setBackgroundImage(ImagePtr image)
{
    m_backgroundImageView->setImage(std::move(image));
}

void TabBar::tapItem(const std::shared_ptr<TabBarItem>& item)
{
    if (!item || std::find(m_items.begin(), m_items.end(), item) == m_items.end())
        return;
    // Keeps the bar alive if the handler or the delegate releases it.
    auto self = sharedAs<TabBar>();
    if (m_selectionHandler) {
        // Called through a copy, so the handler may replace m_selectionHandler while it runs.
        auto handler = m_selectionHandler;
        handler(item);
    } else {
        setSelectedItem(item);
    }
    // Reached even when the handler refused the item or it was already selected.
    if (auto delegate = m_delegate.lock())
        delegate->tabBarDidSelectItem(*this, *item);
}

void TabBar::rebuildButtons()
{
    for (auto& button : m_buttons)
        button->removeFromSuperview();
    m_buttons.clear();
    std::weak_ptr<TabBar> weakBar = sharedAs<TabBar>();
    for (auto& item : m_items) {
        auto button = TabBarButton::make();
        std::weak_ptr<TabBarItem> weakItem = item;
        button->addAction(
            [weakBar, weakItem] {
                auto bar = weakBar.lock();
                auto tapped = weakItem.lock();
                if (bar && tapped)
                    bar->tapItem(tapped);
            },
            ControlEventTouchUpInside);
        m_buttonContainer->addSubview(button);
        m_buttons.push_back(button);
    }
    layoutSubviews();
    refreshButtons();
}

void TabBar::refreshButtons()
{
    auto selected = selectedItem();
    for (size_t i = 0; i < m_buttons.size() && i < m_items.size(); ++i)
        m_buttons[i]->configure(m_items[i], m_items[i] == selected, m_selectedTint, m_unselectedTint);
}

void TabBar::layoutSubviews()
{
    View::layoutSubviews();
    Gfx::Rect area = bounds();
    // One pixel: a third of a point at scale 3. Without an environment or a positive scale it is
    // one point.
    double hairline = Fnd::Environment::currentOrNull() && Screen::main().scale() > 0 ? 1 / Screen::main().scale() : 1;
    m_backgroundImageView->setFrame(area);
    m_shadowLine->setFrame({ 0, -hairline, area.width(), hairline });
    m_buttonContainer->setFrame({ 0, 0, area.width(), barHeight });
    if (m_buttons.empty())
        return;
    // With 375 points and five buttons each is 75 wide. The return above avoids dividing by zero.
    double width = area.width() / static_cast<double>(m_buttons.size());
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFrame({ width * static_cast<double>(i), 0, width, barHeight });
}

}
