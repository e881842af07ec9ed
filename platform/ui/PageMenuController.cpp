/*
 * Builds a sideways-paging content scroll view and a scrolling row of tappable titles, and keeps
 * the two on the same page. Taps, programmatic selection, settled swipes and reloads all end in
 * enterPage, which restyles the menu, creates the child on demand and runs its appearance calls.
 * The selected index drives the menu's look, while the entered index says which child is really
 * current and is -1 between a reload and the next entry. A reload must measure and lay out the
 * menu before entering a page, because entering uses the titles, the item frames and the content
 * frame.
 */
#include "platform/ui/PageMenuController.h"

#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageMenuDataSource.h"
#include "platform/ui/PageMenuDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace UI {

void PageMenuController::viewDidLoad()
{
    // Both scroll views are created once here; later reloads only replace what they hold.
    ViewController::viewDidLoad();
    m_contentView = ScrollView::make();
    m_contentView->setPagingEnabled(true);
    m_contentView->setBounces(false);
    m_contentView->setShowsHorizontalScrollIndicator(false);
    m_contentView->setScrollsToTop(false);
    // The controller must already be owned by a shared_ptr here, since the scroll view is handed a
    // weak pointer to it.
    m_contentView->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<PageMenuController>()));
    view()->addSubview(m_contentView);

    m_menuView = ScrollView::make();
    m_menuView->setShowsHorizontalScrollIndicator(false);
    m_menuView->setScrollsToTop(false);
    m_menuView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_menuView);
    m_progressView = View::make();
    m_menuView->addSubview(m_progressView);

    // Reloads requested before the view was loaded did nothing, so the first real one happens
    // here.
    reloadData();
}

void PageMenuController::reloadData()
{
    // The scroll views exist only after viewDidLoad, which calls this method again.
    if (!isViewLoaded())
        return;
    auto source = dataSource.lock();
    auto old = currentViewController();
    // A visible child gets its full disappearance while its view is still in place; the loop below
    // then detaches every child.
    if (old && m_entered >= 0 && appearance() == Appearance::Appeared) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    for (auto& [index, controller] : m_displayed) {
        if (auto& pageView = controller->viewIfLoaded())
            pageView->removeFromSuperview();
        controller->removeFromParentViewController();
    }
    m_displayed.clear();
    // Without this reset, enterPage would take an unchanged index for the current page and return
    // without creating its new controller.
    m_entered = -1;

    // A missing source or a negative count gives an empty menu, so the loops and sizes below never
    // see a negative number.
    m_count = source ? std::max(0, source->numbersOfChildControllersInPageController(*this)) : 0;
    m_titles.clear();
    for (int i = 0; i < m_count; ++i)
        m_titles.push_back(source->titleAtIndex(*this, i));

    auto& screen = Screen::main();
    double width = screen.width();
    // On a 320 by 568 screen with a 20-point status bar, the menu starts at 64 and the content at
    // 108, leaving the content 460 high. Either default frame can be replaced on its own by the
    // source.
    double top = screen.statusBarHeight() + 44;
    Gfx::Rect menuFrame { 0, top, width, 44 };
    Gfx::Rect contentFrame { 0, top + 44, width, screen.height() - top - 44 };
    if (source) {
        if (auto frame = source->preferredFrameForMenuView(*this))
            menuFrame = *frame;
        if (auto frame = source->preferredFrameForContentView(*this))
            contentFrame = *frame;
    }
    m_menuView->setFrame(menuFrame);
    m_contentView->setFrame(contentFrame);
    m_contentView->setContentSize({ contentFrame.width() * m_count, contentFrame.height() });
    layoutMenu();

    // With no pages nothing is entered, and the entered index stays -1.
    if (m_count == 0) {
        m_selected = 0;
        m_contentView->setContentOffset({ 0, 0 });
        return;
    }
    if (m_selected >= m_count)
        m_selected = 0;
    enterPage(m_selected);
}

void PageMenuController::layoutMenu()
{
    // Only the title labels are discarded; the progress view stays in the menu and is reused.
    for (auto& item : m_items)
        item->removeFromSuperview();
    m_items.clear();
    auto source = dataSource.lock();
    m_menuView->setContentInset({ 0, menuContentInsetLeft, 0, menuContentInsetRight });
    double x = 0;
    double height = m_menuView->frame().height();
    // The tap closures live in labels this controller owns, so a strong capture would keep the
    // controller alive through its own menu.
    std::weak_ptr<PageMenuController> weakSelf = sharedAs<PageMenuController>();
    std::vector<double> widths;
    for (int i = 0; i < m_count; ++i) {
        std::optional<double> given = source ? source->widthForItemAtIndex(*this, i) : std::nullopt;
        widths.push_back(given ? *given : menuItemWidth);
    }
    double total = 0;
    for (double w : widths)
        total += w;
    // Scatter spreads the items over the menu's width when they fit; Left keeps them packed.
    double available = m_menuView->frame().width() - menuContentInsetLeft - menuContentInsetRight;
    // The free space is shared among the gaps before, between and after the items. Three 65-point
    // items in a 320-point menu without insets leave 125 points, so each gap is 31.25 and the
    // items start at 31.25, 127.5 and 223.75. When the items do not fit, the gap is 0 and the row
    // scrolls.
    double gap = menuViewLayoutMode == MenuViewLayoutMode::Scatter && total < available && m_count > 0
        ? (available - total) / (m_count + 1)
        : 0;
    x = gap;
    for (int i = 0; i < m_count; ++i) {
        auto item = Label::make({ x, 0, widths[i], height });
        item->setText(m_titles[i]);
        item->setTextAlignment(Gfx::TextAlignment::Center);
        item->setUserInteractionEnabled(true);
        item->setTag(i);
        item->addGestureRecognizer(TapGestureRecognizer::make([weakSelf, i](GestureRecognizer&) {
            if (auto self = weakSelf.lock())
                self->setSelectIndex(i);
        }));
        m_menuView->addSubview(item);
        m_items.push_back(item);
        x += widths[i] + gap;
    }
    m_menuView->setContentSize({ x, height });
    m_progressView->setHidden(menuViewStyle != MenuViewStyle::Line || m_count == 0);
    m_progressView->setBackgroundColor(progressColor);
    // The labels were added after the progress view and would otherwise cover it.
    m_menuView->bringSubviewToFront(m_progressView);
    styleItems();
}

// Runs after a layout and again on every page entry, because the selected item's font, colour and
// underline all depend on the selected index.
void PageMenuController::styleItems()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        bool selected = static_cast<int>(i) == m_selected;
        double size = selected ? titleSizeSelected : titleSizeNormal;
        m_items[i]->setFont(titleFontName.empty() ? Gfx::Font::system(size) : Gfx::Font::named(titleFontName, size));
        m_items[i]->setTextColor(selected ? titleColorSelected : titleColorNormal);
    }
    // During a reload the old selection can lie past the new items until reloadData corrects it,
    // and an empty menu has no item to underline.
    if (m_selected < static_cast<int>(m_items.size())) {
        auto itemFrame = m_items[m_selected]->frame();
        // The line is centred under the item: for an item at 100, 65 wide, a progress width of 20
        // puts its left end at 122.5.
        double width = progressWidth > 0 ? progressWidth : itemFrame.width();
        double y = m_menuView->frame().height() - progressHeight - progressViewBottomSpace;
        m_progressView->setFrame({ itemFrame.midX() - width / 2, y, width, progressHeight });
    }
}

void PageMenuController::setSelectIndex(int index)
{
    if (m_count == 0)
        return;
    // The empty case has to return first, since clamping to an upper bound of -1 is undefined.
    index = std::clamp(index, 0, m_count - 1);
    m_contentView->setContentOffset({ m_contentView->frame().width() * index, 0 });
    enterPage(index);
}

std::shared_ptr<ViewController> PageMenuController::currentViewController() const
{
    // An entered index of -1 is never a key in the map, so the result is null until a page has
    // been entered.
    auto found = m_displayed.find(m_entered);
    return found == m_displayed.end() ? nullptr : found->second;
}

void PageMenuController::enterPage(int index)
{
    // A swipe that falls back to its own page, or a tap on the current title, ends here without
    // repeated delegate or appearance calls.
    if (index == m_entered)
        return;
    auto source = dataSource.lock();
    if (!source)
        return;
    m_selected = index;
    styleItems();
    // Indexing the map creates an empty slot on the first visit; the block below fills it, using a
    // plain controller if the source gives none.
    auto& controller = m_displayed[index];
    if (!controller) {
        controller = source->viewControllerAtIndex(*this, index);
        if (!controller)
            controller = ViewController::make();
        addChildViewController(controller);
        auto frame = m_contentView->frame();
        // Pages lie side by side at multiples of the content width, so with a width of 320 page 2
        // starts at 640, the offset setSelectIndex scrolls to.
        controller->view()->setFrame({ frame.width() * index, 0, frame.width(), frame.height() });
        m_contentView->addSubview(controller->view());
    }
    // This copy keeps the controller alive through the callbacks below, independently of its map
    // slot.
    auto next = controller;
    auto info = Fnd::Json::object({ { "title", m_titles[index].utf8() } });
    if (auto listener = delegate.lock())
        listener->willEnterViewController(*this, *next, info);
    bool visible = appearance() == Appearance::Appeared;
    // The outgoing child must be read before the entered index changes, as the lookup goes through
    // that index.
    auto previous = currentViewController();
    m_entered = index;
    // The old page finishes disappearing before the new one starts to appear. If the container is
    // not on screen, neither child gets these calls now.
    if (visible) {
        if (previous) {
            previous->beginAppearanceTransition(false, false);
            previous->endAppearanceTransition();
        }
        next->beginAppearanceTransition(true, false);
        next->endAppearanceTransition();
    }
    if (auto listener = delegate.lock())
        listener->didEnterViewController(*this, *next, info);
}

void PageMenuController::settleOnContentOffset()
{
    double width = m_contentView->frame().width();
    if (width <= 0 || m_count == 0)
        return;
    // Rounds to the nearest page: at a width of 320, offset 470 gives page 1 and offset 500 gives
    // page 2. The width check above prevents a division by zero.
    int index = static_cast<int>(std::lround(m_contentView->contentOffset().x / width));
    enterPage(std::clamp(index, 0, m_count - 1));
}

void PageMenuController::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    if (&scrollView == m_contentView.get())
        settleOnContentOffset();
}

void PageMenuController::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    // A drag that goes on decelerating is handled when it stops, so a page passed on the way is
    // not entered.
    if (&scrollView == m_contentView.get() && !willDecelerate)
        settleOnContentOffset();
}

// Children visited earlier stay attached but are left out here; before any page is entered the
// list is empty.
std::vector<std::shared_ptr<ViewController>> PageMenuController::childrenForAppearance() const
{
    if (auto current = currentViewController())
        return { current };
    return {};
}

}
