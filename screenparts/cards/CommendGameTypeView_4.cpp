/*
 * Shows a record's games as a grid of rows that scrolls sideways, one column to a page, with dots
 * below and an optional link to more games of a genre. Taking the games fixes the row count, pads
 * the list to full columns and derives the height; the frame, layout, grid and dots all build on
 * these results, so it runs first both on creation and on update. The cell type chosen on creation
 * decides whether flash-sale games get a cell of their own. Taps on games and on the link are
 * passed to a host that is held weakly.
 */
#include "screenparts/cards/CommendGameTypeView_4.h"

#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameWelfareZoneFlowLayout.h"
#include "screenparts/cards/CommendWelfareZoneCollectionViewCell.h"
#include "screenparts/cards/ZKLimitTimeCollectionViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

constexpr const char* kWelfareZoneCellId = "welfareZoneCellId";
constexpr const char* kLimitTimeCellId = "zKLimitTimeCollectionViewCellId";

double gridFit(double designValue) { return UI::Screen::fitted(designValue); }

}

std::shared_ptr<CommendGameTypeView_4> CommendGameTypeView_4::make(
    const std::shared_ptr<GameManage1234Model>& model, const Fnd::Str&, const Fnd::Str& cellType)
{
    auto view = UI::alloc<CommendGameTypeView_4>();
    view->m_manageModel = model;
    // Comes before initWithFrame because it works out viewH. The second argument of make is not
    // used.
    view->takeGames();
    view->initWithFrame({ 0, 0, UI::Screen::main().width(), view->viewH });
    view->build(cellType);
    return view;
}

void CommendGameTypeView_4::takeGames()
{
    m_welfareZoneArray.clear();
    int rows = 3;
    std::size_t count = 0;
    if (m_manageModel) {
        std::int32_t asked = Fnd::Json(m_manageModel->line_num).intValue();
        // Keeps the rows between 3 and 6: 2 or less gives 3, 4 stays 4, and 7 or more gives 6.
        rows = asked <= 2 ? 3 : asked >= 7 ? 6 : asked;
        count = m_manageModel->listCount();
        for (std::size_t i = 0; i < count; ++i)
            m_welfareZoneArray.push_back(m_manageModel->listGameAt(i));
    }
    // With fewer games than rows the grid shrinks to a single column: 2 games give 2 rows. No
    // games, or no model, give 0 rows.
    if (count < static_cast<std::size_t>(rows))
        rows = static_cast<int>(count);
    // Fills the last column by repeating games from the start: 7 games in 3 rows leave 1 over, so
    // the first 2 are added again to make 9. The rows are no more than the count by now, so these
    // indexes exist, and the test for 0 guards the division.
    if (rows > 0 && count % static_cast<std::size_t>(rows) != 0) {
        std::size_t missing = static_cast<std::size_t>(rows) - count % static_cast<std::size_t>(rows);
        for (std::size_t i = 0; i < missing; ++i)
            m_welfareZoneArray.push_back(m_manageModel->listGameAt(i));
    }
    lineCout = rows;
    // The 75 are points and hold the parts around the rows. On a 375-point screen 3 rows give 315:
    // the gap of 10, the grid's top at 38, 240 of rows, 16 for the dots and 11 left below.
    viewH = m_manageModel && rows > 0 ? static_cast<float>(rows * gridFit(80) + 75) : 0.0f;
}

int CommendGameTypeView_4::pageCount() const
{
    // Without rows there are no pages, and the division below must not run.
    if (lineCout <= 0)
        return 0;
    auto items = static_cast<int>(m_welfareZoneArray.size());
    // Rounds up, with one column to a page: 9 items in 3 rows make (9 + 2) / 3 = 3 pages.
    return (items + lineCout - 1) / lineCout;
}

Fnd::Str CommendGameTypeView_4::moreGenreId() const
{
    // A nil result means there is no link: build and updateDate hide the button by it, and
    // to_moreGame stops on it.
    if (!m_manageModel)
        return {};
    const Fnd::Json& genre = m_manageModel->param["genre_id"];
    if (genre.isNullOrMissing())
        return {};
    std::string text = ToolClass::dataChangeString(genre);
    // Only plain digits pass, so an empty text, "-1" and "1.5" are refused here, and "0" by the
    // test for less than 1.
    bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || Fnd::Json(text).int64Value() < 1)
        return {};
    return Fnd::Str(text);
}

void CommendGameTypeView_4::build(const Fnd::Str& cellType)
{
    // Stored before the grid is made, since the choice of cell depends on it.
    m_cellTypeStr = cellType.utf8();
    double W = UI::Screen::main().width();
    double height = viewH;
    setBackgroundColor(Gfx::Color::clear());

    m_welfareZoneViewBg = UI::View::make({ 0, gridFit(10), W, height - gridFit(10) });
    m_welfareZoneViewBg->setBackgroundColor(Gfx::Color::whiteColor());
    m_welfareZoneViewBg->layer().setCornerRadius(gridFit(10));
    m_welfareZoneViewBg->setClipsToBounds(true);
    addSubview(m_welfareZoneViewBg);

    Fnd::Str title = m_manageModel ? m_manageModel->title : Fnd::Str();
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title), Gfx::Font::boldSystem(gridFit(18)), W, 0.3, 0).width;
    // Added before the title so that it lies behind the lower edge of the text; its width is the
    // measured width of the title.
    m_titleBar = UI::View::make({ gridFit(15), gridFit(28), titleWidth, gridFit(4) });
    m_titleBar->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_welfareZoneViewBg->addSubview(m_titleBar);

    welfareLab = UI::Label::make({ gridFit(15), gridFit(12), W - 30, gridFit(20) });
    welfareLab->setFont(Gfx::Font::boldSystem(gridFit(18)));
    welfareLab->setTextColor(Gfx::Color::rgb(0x222222));
    welfareLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(title)));
    m_welfareZoneViewBg->addSubview(welfareLab);

    double cardWidth = m_welfareZoneViewBg->frame().width();
    std::weak_ptr<CommendGameTypeView_4> weakSelf = sharedAs<CommendGameTypeView_4>();
    m_moreBtn = UI::Button::make({ cardWidth - gridFit(70), gridFit(6), gridFit(70), gridFit(40) });
    m_moreBtn->setBackgroundColor(Gfx::Color::clear());
    m_moreBtn->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("更多 >")));
    m_moreBtn->titleLabel()->setFont(Gfx::Font::system(gridFit(14)));
    m_moreBtn->setTitleColor(Gfx::Color::rgb(0x666666));
    m_moreBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_moreGame();
    }, UI::ControlEventTouchUpInside);
    m_moreBtn->setHidden(moreGenreId().isNil());
    m_welfareZoneViewBg->addSubview(m_moreBtn);

    m_welfareLayout = CommendGameWelfareZoneFlowLayout::make();
    m_welfareLayout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    m_welfareLayout->delegate = weakAs<CommendGameTypeView_4>();
    // The layout gets its values before the grid is created with it. Item width and page width are
    // both 345, as a page is one column, and the item height of 80 is the row height used for
    // viewH and the grid.
    m_welfareLayout->row = lineCout;
    m_welfareLayout->column = 1;
    m_welfareLayout->rowSpacing = 0;
    m_welfareLayout->columnSpacing = 0;
    m_welfareLayout->size = { gridFit(345), gridFit(80) };
    m_welfareLayout->pageWidth = gridFit(345);

    m_welfareZoneCollectView = UI::CollectionView::make(
        { 0, gridFit(38), cardWidth, lineCout * gridFit(80) }, m_welfareLayout);
    m_welfareZoneCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    m_welfareZoneCollectView->setShowsHorizontalScrollIndicator(false);
    m_welfareZoneCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // Built-in paging steps by the width of the view, which is wider than the layout's page of
    // 345, so it stays off.
    m_welfareZoneCollectView->setPagingEnabled(false);
    // A row's first drawing may shape text in sizes not used before: one row a turn.
    m_welfareZoneCollectView->setCellsAddedPerTurn(1);
    m_welfareZoneCollectView->setDataSource(weakAs<CommendGameTypeView_4>());
    m_welfareZoneCollectView->setDelegate(weakAs<CommendGameTypeView_4>());
    m_welfareZoneCollectView->registerCellClass<CommendWelfareZoneCollectionViewCell>(kWelfareZoneCellId);
    // Registered for this type alone; cellForItemAtIndexPath has to test the same text before it
    // asks for this cell.
    if (m_cellTypeStr == "limitTimeZk")
        m_welfareZoneCollectView->registerCellClass<ZKLimitTimeCollectionViewCell>(kLimitTimeCellId);
    m_welfareZoneViewBg->addSubview(m_welfareZoneCollectView);

    // Placed from the bottom of the grid, so the grid must have its frame first.
    m_welfareZoneCollectPage = UI::PageControl::make(
        { 0, m_welfareZoneCollectView->frame().maxY() + gridFit(6), cardWidth, gridFit(10) });
    m_welfareZoneCollectPage->setHidesForSinglePage(true);
    m_welfareZoneCollectPage->setCurrentPage(0);
    m_welfareZoneCollectPage->setPageIndicatorTintColor(Gfx::Color::rgb(0xCCCCCC));
    m_welfareZoneCollectPage->setCurrentPageIndicatorTintColor(Gfx::Color::rgb(0x288DFF));
    m_welfareZoneCollectPage->setNumberOfPages(pageCount());
    m_welfareZoneViewBg->addSubview(m_welfareZoneCollectPage);
}

void CommendGameTypeView_4::updateDate(const std::shared_ptr<GameManage1234Model>& model)
{
    // Holds the module until the method returns, even if something called below lets go of the
    // last other reference.
    auto keepAlive = sharedAs<CommendGameTypeView_4>();
    m_manageModel = model;
    // Everything below uses the new lineCout and viewH. The module's own frame is not changed
    // here, so the host has to read viewH after an update.
    takeGames();
    double W = UI::Screen::main().width();

    // The grid goes back to its first page before the layout is invalidated, as the old offset may
    // lie beyond the new, shorter content.
    m_welfareLayout->row = lineCout;
    m_welfareLayout->currentIndex = 0;
    m_welfareZoneCollectView->setContentOffset({ 0, 0 });
    m_welfareLayout->invalidateLayout();

    m_moreBtn->setHidden(moreGenreId().isNil());

    m_welfareZoneViewBg->setFrame({ 0, gridFit(10), W, viewH - gridFit(10) });
    Gfx::Rect grid = m_welfareZoneCollectView->frame();
    // Resized before the dots, whose position is read from the grid's new bottom edge.
    m_welfareZoneCollectView->setFrame({ grid.minX(), grid.minY(), grid.width(), lineCout * gridFit(80) });
    Gfx::Rect dots = m_welfareZoneCollectPage->frame();
    m_welfareZoneCollectPage->setFrame(
        { 0, m_welfareZoneCollectView->frame().maxY() + gridFit(6), dots.width(), gridFit(10) });

    welfareLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(model ? model->title : Fnd::Str())));

    // By now games, row count and frames all belong to the new record, so the reload does not mix
    // old and new.
    m_welfareZoneCollectView->reloadData();
    m_welfareZoneCollectPage->setCurrentPage(0);
    m_welfareZoneCollectPage->setNumberOfPages(pageCount());
}

void CommendGameTypeView_4::to_moreGame()
{
    // Checked again although the button is hidden without an id, because the method is also open
    // to direct calls.
    Fnd::Str genre = moreGenreId();
    if (genre.isNil())
        return;
    if (auto host = delegate.lock())
        host->toMoreGame(genre);
}

void CommendGameTypeView_4::game_toGameDetailVC(const std::shared_ptr<GameModel>& game) { toGameDetailVC(game); }

void CommendGameTypeView_4::toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (auto host = delegate.lock())
        host->game_toGameDetailVC(game);
}

void CommendGameTypeView_4::collectionViewPageChange(std::int64_t page)
{
    m_welfareZoneCollectPage->setCurrentPage(static_cast<int>(page));
}

std::int64_t CommendGameTypeView_4::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    // Counts the repeated games as well, so that the last column is full.
    return static_cast<std::int64_t>(m_welfareZoneArray.size());
}

std::shared_ptr<UI::CollectionViewCell> CommendGameTypeView_4::cellForItemAtIndexPath(
    UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto index = static_cast<std::size_t>(indexPath.item());
    auto game = index < m_welfareZoneArray.size() ? m_welfareZoneArray[index] : nullptr;
    // Decided for each game, so one grid may hold both kinds of cell. In a module of another type
    // flash-sale games use the common cell, as the other one is not registered there.
    if (game && m_cellTypeStr == "limitTimeZk" && game->is_flash == 1) {
        auto cell = std::static_pointer_cast<ZKLimitTimeCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier(kLimitTimeCellId, indexPath));
        cell->delegate = weakAs<CommendGameTypeView_4>();
        cell->setGameModel(game);
        return cell;
    }
    auto cell = std::static_pointer_cast<CommendWelfareZoneCollectionViewCell>(
        view.dequeueReusableCellWithReuseIdentifier(kWelfareZoneCellId, indexPath));
    // Set each time, because a reused cell may come from an earlier use.
    cell->delegate = weakAs<CommendGameTypeView_4>();
    cell->setGameModel(game);
    return cell;
}
