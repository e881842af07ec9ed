/*
 * Shows the top item of a stack of navigation items as left views, a centred title and right
 * views, over a background that reaches up behind the status bar. Changes to the stack, to a
 * watched item or to the tint go through rebuildContent, which discards the old item views, makes
 * new ones and ends in layoutContent. Layout passes reposition the existing views without
 * rebuilding them. A delegate can refuse pushes and pops, but setItems does not consult it.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace UI {

namespace {

// Without an environment there is no screen to ask, so the bar is laid out as if there were no
// status bar.
double navigationBarStatusHeight()
{
    return Fnd::Environment::currentOrNull() ? Screen::main().statusBarHeight() : 0;
}

// One device pixel in points: a scale of 2 gives 0.5. A scale of zero or less gives 1, which
// avoids the division.
double navigationBarHairlineHeight()
{
    double scale = Fnd::Environment::currentOrNull() ? Screen::main().scale() : 1;
    return scale > 0 ? 1 / scale : 1;
}

}

NavigationBar::NavigationBar() = default;

void NavigationBar::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    m_background = View::make();
    m_background->setUserInteractionEnabled(false);
    m_background->setBackgroundColor(m_barTintColor);
    m_hairline = ImageView::make();
    m_hairline->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.3));
    m_background->addSubview(m_hairline);
    m_backgroundImageView = ImageView::make();
    m_backgroundImageView->setContentMode(Gfx::ContentMode::ScaleToFill);
    m_background->addSubview(m_backgroundImageView);
    addSubview(m_background);
    m_titleLabel = Label::make();
    m_titleLabel->setTextAlignment(Gfx::TextAlignment::Center);
    addSubview(m_titleLabel);
    // Empty attributes apply the default font and colour. The call also lays out the content, so
    // the title label must exist by now.
    setTitleTextAttributes({});
    layoutSubviews();
}

void NavigationBar::dealloc()
{
    // Items are shared and can outlive the bar, so each stops reporting to it.
    for (auto& item : m_items)
        item->setChangeHandler({});
    View::dealloc();
}

void NavigationBar::watch(const std::shared_ptr<NavigationItem>& item)
{
    // The bar owns the item and the item keeps the handler, so a strong pointer here would form a
    // cycle.
    std::weak_ptr<NavigationBar> weak = sharedAs<NavigationBar>();
    item->setChangeHandler([weak] {
        if (auto bar = weak.lock())
            bar->rebuildContent();
    });
}

bool NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool)
{
    if (!item)
        return false;
    // Held for the whole call, so the delegate that was asked is also the one told afterwards.
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->navigationBarShouldPushItem(*this, *item))
        return false;
    m_items.push_back(item);
    watch(item);
    rebuildContent();
    if (delegate)
        delegate->navigationBarDidPushItem(*this, *item);
    return true;
}

// Returns null both when the stack is empty and when the delegate refuses; in either case the
// stack is unchanged.
std::shared_ptr<NavigationItem> NavigationBar::popNavigationItem(bool)
{
    if (m_items.empty())
        return nullptr;
    auto item = m_items.back();
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->navigationBarShouldPopItem(*this, *item))
        return nullptr;
    m_items.pop_back();
    item->setChangeHandler({});
    rebuildContent();
    if (delegate)
        delegate->navigationBarDidPopItem(*this, *item);
    return item;
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool)
{
    // Old handlers are cleared before new ones are set, so an item present in both lists ends up
    // watched.
    for (auto& item : m_items)
        item->setChangeHandler({});
    // watch() dereferences each item, so nulls are removed first.
    std::erase(items, nullptr);
    m_items = std::move(items);
    for (auto& item : m_items)
        watch(item);
    rebuildContent();
}

void NavigationBar::setBarTintColor(const Gfx::Color& color)
{
    m_barTintColor = color;
    m_background->setBackgroundColor(color);
}

const NavigationBar::ImagePtr& NavigationBar::backgroundImage() const
{
    return m_backgroundImageView->image();
}

void NavigationBar::setBackgroundImage(ImagePtr image)
{
    m_backgroundImageView->setImage(std::move(image));
}

void NavigationBar::setTitleTextAttributes(Gfx::TextAttributes attributes)
{
    m_titleTextAttributes = std::move(attributes);
    m_titleLabel->setFont(m_titleTextAttributes.font.value_or(Gfx::Font::system(17, Gfx::Font::Weight::Semibold)));
    m_titleLabel->setTextColor(m_titleTextAttributes.color.value_or(Gfx::Color::black()));
    layoutContent();
}

void NavigationBar::tintColorDidChange()
{
    rebuildContent();
}

void NavigationBar::rebuildContent()
{
    // The views leave the bar before the lists are cleared, since the lists are how the bar finds
    // them.
    for (auto& view : m_leftViews)
        view->removeFromSuperview();
    for (auto& view : m_rightViews)
        view->removeFromSuperview();
    m_leftViews.clear();
    m_rightViews.clear();
    if (m_titleView) {
        m_titleView->removeFromSuperview();
        m_titleView.reset();
    }

    std::weak_ptr<NavigationBar> weakBar = sharedAs<NavigationBar>();
    auto makeItemView = [this](const std::shared_ptr<BarButtonItem>& item) -> std::shared_ptr<View> {
        // A custom view is reused as it is and keeps its own size; a button is made anew and sized
        // to fit.
        if (item->customView())
            return item->customView();
        auto button = Button::make();
        button->setTitle(item->title());
        button->setTitleColor(tintColor());
        button->titleLabel()->setFont(item->style() == BarButtonItemStyle::Done ? Gfx::Font::boldSystem(17)
                                                                               : Gfx::Font::system(17));
        button->setImage(item->image());
        button->setEnabled(item->isEnabled());
        std::weak_ptr<BarButtonItem> weakItem = item;
        button->addAction(
            [weakItem] {
                if (auto strong = weakItem.lock())
                    strong->performAction();
            },
            ControlEventTouchUpInside);
        button->sizeToFit();
        return button;
    };

    auto top = topItem();
    if (top) {
        // Left items take the place of the back button, even when there is an item to go back to.
        if (!top->leftBarButtonItems().empty()) {
            for (auto& item : top->leftBarButtonItems())
                m_leftViews.push_back(makeItemView(item));
        } else if (auto back = backItem(); back && !top->hidesBackButton()) {
            auto button = Button::make();
            std::string title = back->title().isNil() || back->title().isEmpty() ? "Back" : back->title().utf8();
            button->setTitle("\u2039 " + title);
            button->setTitleColor(tintColor());
            button->titleLabel()->setFont(Gfx::Font::system(17));
            // The tap calls the back handler and does not pop the item itself.
            button->addAction(
                [weakBar] {
                    if (auto bar = weakBar.lock(); bar && bar->m_backHandler)
                        bar->m_backHandler();
                },
                ControlEventTouchUpInside);
            button->sizeToFit();
            m_leftViews.push_back(button);
        }
        for (auto& item : top->rightBarButtonItems())
            m_rightViews.push_back(makeItemView(item));
        if (top->titleView()) {
            m_titleView = top->titleView();
            addSubview(m_titleView);
        }
    }
    m_titleLabel->setText(top && !m_titleView ? top->title() : Fnd::Str());
    m_titleLabel->setHidden(!top || m_titleView);
    for (auto& view : m_leftViews)
        addSubview(view);
    for (auto& view : m_rightViews)
        addSubview(view);
    layoutContent();
}

void NavigationBar::layoutSubviews()
{
    View::layoutSubviews();
    double status = navigationBarStatusHeight();
    double width = bounds().width();
    double height = bounds().height();
    // With a status bar of 20 and a height of 44, the background starts at -20 and is 64 high; the
    // hairline sits at 64 in its coordinates, directly under the bar.
    m_background->setFrame({ 0, -status, width, status + height });
    m_backgroundImageView->setFrame(m_background->bounds());
    m_hairline->setFrame({ 0, status + height, width, navigationBarHairlineHeight() });
    layoutContent();
}

void NavigationBar::layoutContent()
{
    double width = bounds().width();
    double height = bounds().height();
    double left = contentMargin;
    for (auto& view : m_leftViews) {
        Gfx::Rect frame = view->frame();
        view->setFrame({ left, (height - frame.height()) / 2, frame.width(), frame.height() });
        left += frame.width() + itemSpacing;
    }
    // Placed from the right edge inwards, so the first right item is the outermost.
    double right = width - contentMargin;
    for (auto& view : m_rightViews) {
        Gfx::Rect frame = view->frame();
        right -= frame.width();
        view->setFrame({ right, (height - frame.height()) / 2, frame.width(), frame.height() });
        right -= itemSpacing;
    }
    // The wider side counts twice so the title stays centred: in a width of 320 with 90 taken on
    // the left and 60 on the right, the inset is 90 and the room 140. A title 200 wide is then cut
    // to 140 and starts at 90.
    double inset = std::max(left, width - right);
    // Clamped because wide side views can leave less than nothing between them.
    double room = std::max(0.0, width - 2 * inset);
    if (m_titleView) {
        Gfx::Rect frame = m_titleView->frame();
        m_titleView->setFrame({ (width - frame.width()) / 2, (height - frame.height()) / 2, frame.width(), frame.height() });
    }
    Gfx::Size natural = m_titleLabel->sizeThatFits({ width, height });
    double titleWidth = std::min(natural.width, room);
    m_titleLabel->setFrame({ (width - titleWidth) / 2, 0, titleWidth, height });
}

}
