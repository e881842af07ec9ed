/*
 * Builds a horizontal strip of guide cards with a title, a link button and page dots, and refills
 * it when new guides arrive. The array in m_welfareZoneArray is the shared state: the item count,
 * the content of the cells and the number of dots come from it. initWithGameData creates the
 * subviews once; updateDate then swaps the array and reloads, so it relies on the strip and dots
 * already being there. Page changes come in from the strip's layout, while taps on the link button
 * leave through a weakly held delegate.
 */
#include "home/sections/CommendGameTypeView_6.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "home/modules/CommendGameTypeView_6Layout.h"
#include "home/sections/CommendGameTypeView_6Cell.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

// The height depends on the JSON type alone, not on the number of guides: an empty array still
// gets fit(398), and anything that is not an array gets 0.
std::shared_ptr<CommendGameTypeView_6> CommendGameTypeView_6::initWithGameData(const Fnd::Json& guides, const Fnd::Str& iconImgName)
{
    auto& screen = UI::Screen::main();
    auto view = UI::alloc<CommendGameTypeView_6>();
    view->m_iconImgName = Fnd::isValidText(iconImgName) ? iconImgName.utf8() : std::string("qj_home_suspend2");
    view->viewH = guides.isArray() ? screen.fit(398) : 0;
    view->initWithFrame({ 0, 0, screen.width(), view->viewH });
    // A value of any other type becomes an empty array, so guideCount and the cell code can count
    // and index without a type check.
    view->m_welfareZoneArray = guides.isArray() ? guides : Fnd::Json::array();
    view->setBackgroundColor(Gfx::Color::rgb(0xF3F3F3));
    // Has to follow the storing of the array, because the dots take their first count from it.
    view->buildViews();
    return view;
}

// The strip's item count and the dot count both use this number, which keeps one guide equal to
// one item and one page.
int CommendGameTypeView_6::guideCount() const { return static_cast<int>(m_welfareZoneArray.size()); }

void CommendGameTypeView_6::buildViews()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    // The view owns the button through its subviews, so a shared pointer inside the button's
    // closure would form a cycle and the view would never be freed.
    std::weak_ptr<CommendGameTypeView_6> weak = sharedAs<CommendGameTypeView_6>();

    // The gap of 10 above plus the height of 388 make up the 398 set in initWithGameData; change
    // them together.
    auto card = UI::View::make({ 0, screen.fit(10), width, screen.fit(388) });
    card->setBackgroundColor(Gfx::Color::rgb(0xF3F3F3));
    card->layer().setCornerRadius(screen.fit(10));
    card->setClipsToBounds(true);
    addSubview(card);
    const double cardWidth = card->frame().width();

    const char* title = "游戏攻略";
    const Gfx::Font titleFont = Gfx::Font::boldSystem(screen.fit(18));
    // Only the width of the measured size is used, to make the blue bar as long as the title. The
    // bar spans 28 to 32 and the label 12 to 32, so it sits behind the lowest 4 units of the title
    // row; it is added before the label to stay underneath.
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title), titleFont, width, 0.3, 0).width;
    auto titleBar = UI::View::make({ screen.fit(15), screen.fit(28), titleWidth, screen.fit(4) });
    titleBar->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    card->addSubview(titleBar);

    welfareLab = UI::Label::make({ screen.fit(15), screen.fit(12), width - 30, screen.fit(20) });
    welfareLab->setFont(titleFont);
    welfareLab->setTextColor(Gfx::Color::rgb(0x222222));
    welfareLab->setText(ZMChineseConvert::languageAutoConvert(title));
    card->addSubview(welfareLab);

    auto more = UI::Button::buttonWithType(UI::ButtonType::Custom);
    more->setFrame({ cardWidth - screen.fit(70), screen.fit(4), screen.fit(70), screen.fit(40) });
    more->setBackgroundColor(Gfx::Color::clear());
    more->titleLabel()->setFont(Gfx::Font::system(screen.fit(14)));
    more->setTitleColor(Gfx::Color::rgb(0x666666));
    more->setTitle(ZMChineseConvert::languageAutoConvert("更多 >"));
    more->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_more();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(more);

    m_welfareLayout = CommendGameTypeView_6Layout::make();
    m_welfareLayout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    m_welfareLayout->delegate = weak;
    // One row and one column put a single card on a page. Item width and pageWidth are both
    // fit(305), so a page step moves by exactly one card; the spacing can be 0 because the cell
    // leaves its own gap at the left.
    m_welfareLayout->row = 1;
    m_welfareLayout->column = 1;
    m_welfareLayout->rowSpacing = 0;
    m_welfareLayout->columnSpacing = 0;
    m_welfareLayout->size = { screen.fit(305), screen.fit(294) };
    m_welfareLayout->pageWidth = screen.fit(305);
    m_welfareZoneCollectView = UI::CollectionView::make({ 0, screen.fit(47), cardWidth, screen.fit(294) }, m_welfareLayout);
    m_welfareZoneCollectView->setBackgroundColor(Gfx::Color::rgb(0xF3F3F3));
    m_welfareZoneCollectView->setShowsHorizontalScrollIndicator(false);
    m_welfareZoneCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // Built-in paging would step by the full width of the strip, but a page here is fit(305), so
    // the step is left to the layout's pageWidth.
    m_welfareZoneCollectView->setPagingEnabled(false);
    // A card's first drawing may shape text in sizes not used before: one card a turn.
    m_welfareZoneCollectView->setCellsAddedPerTurn(1);
    // Cells are dequeued by this identifier, so the class must be registered before the data
    // source is first asked for one.
    m_welfareZoneCollectView->registerCellClass<CommendGameTypeView_6Cell>(cellIdentifier);
    m_welfareZoneCollectView->setDataSource(weak);
    m_welfareZoneCollectView->setDelegate(weak);
    card->addSubview(m_welfareZoneCollectView);

    // In design units the strip ends at 47 + 294 = 341, so the dots run from 356 to 366 inside the
    // card's 388.
    m_welfareZoneCollectPage = UI::PageControl::make(
        { 0, m_welfareZoneCollectView->frame().maxY() + screen.fit(15), cardWidth, screen.fit(10) });
    m_welfareZoneCollectPage->setHidesForSinglePage(true);
    m_welfareZoneCollectPage->setCurrentPage(0);
    m_welfareZoneCollectPage->setPageIndicatorTintColor(Gfx::Color::rgb(0xCCCCCC));
    m_welfareZoneCollectPage->setCurrentPageIndicatorTintColor(Gfx::Color::rgb(0x288DFF));
    m_welfareZoneCollectPage->setNumberOfPages(guideCount());
    // The dots only display the page. A touch could move the current dot without scrolling the
    // strip, as no handler connects the two.
    m_welfareZoneCollectPage->setUserInteractionEnabled(false);
    card->addSubview(m_welfareZoneCollectPage);
}

// The array is replaced before the reload, since reloading asks this view for its count and cells
// again.
void CommendGameTypeView_6::updateDate(const Fnd::Json& guides)
{
    m_welfareZoneArray = guides.isArray() ? guides : Fnd::Json::array();
    m_welfareZoneCollectView->reloadData();
    m_welfareZoneCollectPage->setNumberOfPages(guideCount());
}

void CommendGameTypeView_6::to_more()
{
    if (auto target = delegate.lock())
        target->toGameStrategyVC();
}

void CommendGameTypeView_6::collectionViewPageChange(std::int64_t page)
{
    m_welfareZoneCollectPage->setCurrentPage(static_cast<int>(page));
}

// Does nothing once the delegate is gone. game_toGameDetailVC, the entry from the cell delegate
// interface, leads here too.
void CommendGameTypeView_6::toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(game);
}

void CommendGameTypeView_6::game_toGameDetailVC(const std::shared_ptr<GameModel>& game) { toGameDetailVC(game); }

std::int64_t CommendGameTypeView_6::numberOfItemsInSection(UI::CollectionView&, std::int64_t) { return guideCount(); }

std::shared_ptr<UI::CollectionViewCell> CommendGameTypeView_6::cellForItemAtIndexPath(UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CommendGameTypeView_6Cell>(view.dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    // With 3 guides, items 0 to 2 are filled; any other index returns the cell as dequeued. The
    // test for negatives comes before the cast to size_t, which would turn -1 into a huge index.
    if (!cell || indexPath.item() < 0 || indexPath.item() >= guideCount())
        return cell;
    cell->delegate = std::static_pointer_cast<CommendGameTypeView_6CellDelegate>(sharedAs<CommendGameTypeView_6>());
    cell->setGameData(m_welfareZoneArray[static_cast<size_t>(indexPath.item())]);
    return cell;
}

// Must agree with the layout's size and with the strip's height, both set in buildViews.
std::optional<Gfx::Size> CommendGameTypeView_6::sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    auto& screen = UI::Screen::main();
    return Gfx::Size { screen.fit(305), screen.fit(294) };
}

std::optional<Gfx::EdgeInsets> CommendGameTypeView_6::insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    return Gfx::EdgeInsets { 0, 0, 0, 0 };
}
