/*
 * Builds the pop-up carousel and keeps its paging, dots and taps in step. The endless effect comes
 * from one long collection view that repeats the entries; an item number modulo the entry count
 * gives the entry. setData needs the frame from initWithFrame, sizes the cards and starts in the
 * middle copy. Scroll offsets are turned into cards through pitch(), so the layout and param must
 * hold the same numbers.
 */
#include "shell/AppPopCollectionView.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameInsertADViewCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

// Copies of the list for the endless loop on each side of the middle.
constexpr std::int64_t appPopLoopCopies = 200;

// The value passes through text and then float, so the result has float precision although it is
// returned as a double.
double appPopFloatValue(const Fnd::Json& value)
{
    return static_cast<float>(Fnd::Json(ToolClass::dataChangeString(value)).doubleValue());
}

}

std::shared_ptr<AppPopCollectionView> AppPopCollectionView::make(const Gfx::Rect& frame, const Fnd::Json& list)
{
    auto view = UI::alloc<AppPopCollectionView>();
    view->initWithFrame(frame);
    view->setData(list);
    return view;
}

// Meant to run once, from make: each call adds one to the pop-up count, while close() takes back
// one in total.
void AppPopCollectionView::setData(const Fnd::Json& list)
{
    AppDelegate::shared().popWindowCountManage(1);
    m_popDataList = list.isArray() ? list : Fnd::Json::array();
    setBackgroundColor(Gfx::Color::black().withAlpha(0.6));

    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    // The actions capture this weakly, because the view owns the buttons that hold them and a
    // strong capture would keep it alive.
    std::weak_ptr<AppPopCollectionView> weak = sharedAs<AppPopCollectionView>();

    // Added first, so the carousel and the close button lie above it and get touches before it
    // does.
    backgroundButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    backgroundButton->setFrame(bounds());
    backgroundButton->setBackgroundColor(Gfx::Color::clear());
    backgroundButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(backgroundButton);

    // The first entry alone sets the size, which all cards share.
    double widthValue = appPopFloatValue(m_popDataList[0]["width_v"]);
    double heightValue = appPopFloatValue(m_popDataList[0]["height_v"]);
    // A width of 10 or less, 0 included, gives a square of 60% of the screen width: 225 by 225 on
    // a screen 375 wide.
    if (widthValue > 10) {
        bgImgWidthValue = screen.fit(widthValue);
        bgImgHeightValue = screen.fit(heightValue);
    } else {
        bgImgWidthValue = width * 0.6;
        bgImgHeightValue = width * 0.6;
    }
    double w = bgImgWidthValue;
    double h = bgImgHeightValue;
    double top = (height - h) / 2;

    param.itemSize = { w, h };
    // On a 375 wide screen with a 225 card, the spacing and both insets are 75, so the pitch is
    // 300 and item n is centred at offset 300n.
    param.itemSpacing = std::floor((width - w) / 2);
    param.sectionInset = { 0, (width - w) / 2, 0, (width - w) / 2 };

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setItemSize(param.itemSize);
    layout->setMinimumLineSpacing(param.itemSpacing);
    layout->setMinimumInteritemSpacing(param.itemSpacing);
    layout->setSectionInset(param.sectionInset);
    viewOne = UI::CollectionView::make({ 0, top, width, h }, layout);
    viewOne->setBackgroundColor(Gfx::Color::clear());
    viewOne->setShowsHorizontalScrollIndicator(false);
    viewOne->registerCellClass<CommendGameInsertADViewCell>(CommendGameInsertADViewCell::staticClassName());
    viewOne->setDataSource(weak);
    viewOne->setDelegate(weak);
    addSubview(viewOne);
    viewOne->reloadData();
    // Starts at entry 0 of the middle copy, leaving room to swipe both ways. With 3 entries that
    // is item 300 of 600, and 300 % 3 is 0. A single entry has no copies and starts at offset 0.
    viewOne->setContentOffset({ pitch() * static_cast<double>(entryCount() > 1 ? entryCount() * (appPopLoopCopies / 2) : 0), 0 });

    pageControl = UI::PageControl::make();
    pageControl->setNumberOfPages(static_cast<int>(entryCount()));
    pageControl->setCurrentPage(0);
    pageControl->setPageIndicatorTintColor(Gfx::Color::whiteColor());
    pageControl->setCurrentPageIndicatorTintColor(Gfx::Color::rgb(0x288DFF));
    Gfx::Size dots = pageControl->sizeForNumberOfPages(static_cast<int>(entryCount()));
    // Just below the cards.
    pageControl->setFrame({ (width - dots.width) / 2, top + h + screen.fit(6), dots.width, dots.height });
    pageControl->setUserInteractionEnabled(false);
    addSubview(pageControl);

    double closeSide = screen.fit(32);
    closeButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    closeButton->setFrame({ width - screen.fit(58), top - screen.fit(40), closeSide, closeSide });
    closeButton->setImage(UI::Image::named("coupon_image_close"));
    closeButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(closeButton);
}

void AppPopCollectionView::close()
{
    // popChoseClick may already have closed the window when didSelectItemAtIndexPath calls this
    // again; the count must drop once.
    if (m_closed)
        return;
    m_closed = true;
    AppDelegate::shared().popWindowCountManage(-1);
    removeFromSuperview();
}

// The argument is ignored: the view is refreshed from m_popDataList, and the scroll offset is left
// where it was.
void AppPopCollectionView::updataBanner(const Fnd::Json&)
{
    if (!viewOne)
        return;
    pageControl->setNumberOfPages(static_cast<int>(entryCount()));
    viewOne->reloadData();
}

std::int64_t AppPopCollectionView::entryCount() const
{
    return static_cast<std::int64_t>(m_popDataList.size());
}

// The distance between the left edges of two neighbouring cards, and so the offset change from one
// centred card to the next.
double AppPopCollectionView::pitch() const
{
    return param.itemSize.width + param.itemSpacing;
}

std::int64_t AppPopCollectionView::loopItemCount() const
{
    std::int64_t count = entryCount();
    return count > 1 ? count * appPopLoopCopies : count;
}

std::int64_t AppPopCollectionView::currentIndex() const
{
    std::int64_t count = entryCount();
    if (!viewOne || count == 0 || pitch() <= 0)
        return 0;
    // Rounds to the nearest card: with a pitch of 300, offset 90160 gives item 301, which is entry
    // 1 of 3.
    auto item = static_cast<std::int64_t>(std::llround(viewOne->contentOffset().x / pitch()));
    // The second modulo keeps a bounce past the left edge in range: item -1 of 3 gives -1, then 2.
    return ((item % count) + count) % count;
}

std::int64_t AppPopCollectionView::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return loopItemCount();
}

std::shared_ptr<UI::CollectionViewCell> AppPopCollectionView::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CommendGameInsertADViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(CommendGameInsertADViewCell::staticClassName(), indexPath));
    std::int64_t count = entryCount();
    if (!cell || count == 0)
        return cell;
    const Fnd::Json& entry = m_popDataList[indexPath.item() % count];
    std::string picture = entry["pic"].isText() ? entry["pic"].text() : std::string();
    cell->icon->setImageWithURL(picture, UI::Image::named("bt_place_horizon"));
    return cell;
}

void AppPopCollectionView::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    std::int64_t count = entryCount();
    if (count == 0)
        return;
    std::int64_t index = indexPath.item() % count;
    Fnd::log(Fnd::format("start pop-up: card %d tapped", index));
    // Kept alive through the block, which may drop the owner's reference.
    auto self = sharedAs<AppPopCollectionView>();
    // Called before close(), so the handler runs while the window is still counted as open.
    if (popChoseClick)
        popChoseClick(index);
    close();
}

void AppPopCollectionView::scrollViewDidScroll(UI::ScrollView&)
{
    // setData moves the offset before it creates pageControl, so a scroll callback at that point
    // has no dots to update.
    if (pageControl)
        pageControl->setCurrentPage(static_cast<int>(currentIndex()));
}

void AppPopCollectionView::scrollViewWillEndDragging(UI::ScrollView& view, Gfx::Point velocity, Gfx::Point* targetContentOffset)
{
    // One card per swipe, in the direction of the finger.
    if (!targetContentOffset || pitch() <= 0)
        return;
    // Counts from the card nearest to where the finger lifts: with a pitch of 300, offset 90050
    // gives 300, and a positive velocity makes it 301. Zero velocity settles on the nearest card.
    double page = std::round(view.contentOffset().x / pitch());
    if (velocity.x > 0)
        page += 1;
    else if (velocity.x < 0)
        page -= 1;
    // With no items the upper bound stays 0, as clamp needs a bound that is not below its lower
    // one.
    double last = static_cast<double>(std::max<std::int64_t>(loopItemCount() - 1, 0));
    page = std::clamp(page, 0.0, last);
    *targetContentOffset = { page * pitch(), targetContentOffset->y };
}
