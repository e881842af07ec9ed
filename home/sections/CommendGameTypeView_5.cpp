/*
 * Shows a list of games as a horizontal strip, up to six at a time, with a title, a link to more
 * games and a button that brings the next six. m_discountGameArray holds the full list and
 * m_discountGameShowArray the slice for m_page; the collection view reads only the slice, so
 * upShowDate has to run before the strip is built or reloaded. create comes first, since refill
 * reuses the views that buildViews made. Taps and the link are passed on to a weakly held
 * delegate.
 */
#include "home/sections/CommendGameTypeView_5.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "home/modules/CommendGameDiscountFlowLayout.h"
#include "home/sections/CommendCollectionViewGameTypeCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

// 310 design points with "换一换" under the strip (7 games or more), else 290.
double genreModuleHeight(size_t games)
{
    return UI::Screen::main().fit(games > CommendGameTypeView_5::gamesPerPage ? 310 : 290);
}

}

void CommendGameTypeView_5::create(std::shared_ptr<BaseModel> model, const Fnd::Str& title, Games games, const Fnd::Json& param)
{
    auto& screen = UI::Screen::main();
    // The model decides only the height here: with none the view is zero points high. It has to be
    // tested before the next line moves it away.
    initWithFrame({ 0, 0, screen.width(), model ? screen.fit(319) : 0 });
    m_manageModel = std::move(model);
    m_param = param;
    m_discountGameArray = std::move(games);
    m_page = 1;
    // buildViews sizes the card by viewH and places the refresh button from its lower edge, so the
    // height is set before that call.
    viewH = genreModuleHeight(m_discountGameArray.size());
    setBackgroundColor(Gfx::Color::clear());
    upShowDate();
    buildViews(title);
}

CommendGameTypeView_5::Games CommendGameTypeView_5::gamesOfList(const Fnd::Json& list)
{
    Games games;
    // Anything but an array, a missing value included, gives an empty list, which later shows no
    // items and no refresh button.
    if (!list.isArray())
        return games;
    for (const auto& entry : list.items())
        games.push_back(GameModel::modelWithDict(entry));
    return games;
}

void CommendGameTypeView_5::buildViews(const Fnd::Str& title)
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    // The button actions capture this weak pointer, because the buttons belong to this view and a
    // strong one would keep it alive forever.
    std::weak_ptr<CommendGameTypeView_5> weak = sharedAs<CommendGameTypeView_5>();

    m_discountView = UI::View::make({ 0, 0, width, viewH });
    m_discountView->setBackgroundColor(Gfx::Color::rgb(0xFF0000));
    m_discountView->setClipsToBounds(true);
    addSubview(m_discountView);
    m_discountViewBg = UI::View::make({ 0, 0, width, viewH });
    m_discountViewBg->setBackgroundColor(Gfx::Color::whiteColor());
    m_discountView->addSubview(m_discountViewBg);
    const double cardWidth = m_discountViewBg->frame().width();
    const double cardHeight = m_discountViewBg->frame().height();

    auto titleIcon = UI::ImageView::make(UI::Image::named("commendTitleIcon_39"));
    titleIcon->setFrame({ screen.fit(10), screen.fit(15), screen.fit(22), screen.fit(22) });
    m_discountViewBg->addSubview(titleIcon);

    const Gfx::Font titleFont = Gfx::Font::boldSystem(screen.fit(18));
    // Measures the title in the label's own font, so that the blue bar is as long as the text. The
    // bar spans 28 to 32 design points and the label 12 to 32, so it underlines the lower edge; it
    // is added before the label and therefore lies behind the letters.
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title.utf8()), titleFont, width, 0.3, 0).width;
    auto titleBar = UI::View::make({ screen.fit(15), screen.fit(28), titleWidth, screen.fit(4) });
    titleBar->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_discountViewBg->addSubview(titleBar);

    discountLab = UI::Label::make({ screen.fit(15), screen.fit(12), width - 30, screen.fit(20) });
    discountLab->setFont(titleFont);
    discountLab->setTextColor(Gfx::Color::rgb(0x222222));
    discountLab->setText(ZMChineseConvert::languageAutoConvert(title));
    m_discountViewBg->addSubview(discountLab);

    discountMoreBtn = UI::Button::buttonWithType(UI::ButtonType::Custom);
    discountMoreBtn->setFrame({ cardWidth - screen.fit(70), screen.fit(6), screen.fit(70), screen.fit(40) });
    discountMoreBtn->setBackgroundColor(Gfx::Color::clear());
    discountMoreBtn->titleLabel()->setFont(Gfx::Font::system(screen.fit(14)));
    discountMoreBtn->setTitleColor(Gfx::Color::rgb(0x666666));
    discountMoreBtn->setTitle(ZMChineseConvert::languageAutoConvert("更多 >"));
    discountMoreBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->toMoreGame();
    }, UI::ControlEventTouchUpInside);
    discountMoreBtn->setHidden(!showsMoreLink(m_param));
    m_discountViewBg->addSubview(discountMoreBtn);

    // Pages of one column of two, a column apart: the six games stand in three columns.
    const double itemWidth = (width - 20) / 3;
    auto layout = CommendGameDiscountFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->row = 2;
    layout->column = 1;
    layout->rowSpacing = 0;
    layout->columnSpacing = 0;
    // Has to agree with sizeForItemAtIndexPath, which repeats the same width and height. Two rows
    // of 120 fill the strip's 240 design points exactly.
    layout->size = { itemWidth, screen.fit(120) };
    layout->pageWidth = itemWidth;
    // The strip ends at 43 + 240 = 283 design points, within the lower card height of 290.
    m_discountCollectView = UI::CollectionView::make({ 0, screen.fit(43), cardWidth, screen.fit(240) }, layout);
    m_discountCollectView->setBackgroundColor(Gfx::Color::clear());
    m_discountCollectView->setShowsHorizontalScrollIndicator(false);
    m_discountCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    // Built-in paging would move by the full width of the strip, while the layout's page is a
    // single column.
    m_discountCollectView->setPagingEnabled(false);
    m_discountCollectView->registerCellClass<CommendCollectionViewGameTypeCell>(cellIdentifier);
    m_discountCollectView->setDataSource(weak);
    m_discountCollectView->setDelegate(weak);
    m_discountViewBg->addSubview(m_discountCollectView);

    m_refreshBtn = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // Centred by taking half its width of 120 from the card's middle, with its lower edge on the
    // card's lower edge.
    m_refreshBtn->setFrame({ cardWidth / 2 - screen.fit(60), cardHeight - screen.fit(40), screen.fit(120), screen.fit(40) });
    m_refreshBtn->setBackgroundColor(Gfx::Color::clear());
    m_refreshBtn->titleLabel()->setFont(Gfx::Font::system(screen.fit(14)));
    m_refreshBtn->setTitleColor(Gfx::Color::rgb(0x288DFF));
    m_refreshBtn->setTitle(ZMChineseConvert::languageAutoConvert("换一换"));
    m_refreshBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->refreshClick();
    }, UI::ControlEventTouchUpInside);
    // Up to six games fit on one page, so there is nothing to change to.
    m_refreshBtn->setHidden(m_discountGameArray.size() <= gamesPerPage);
    auto refreshIcon = UI::ImageView::make(UI::Image::named("commendRefreshIcon"));
    refreshIcon->setFrame({ screen.fit(17), screen.fit(12), screen.fit(16), screen.fit(16) });
    m_refreshBtn->addSubview(refreshIcon);
    m_discountViewBg->addSubview(m_refreshBtn);
}

void CommendGameTypeView_5::refill(std::shared_ptr<BaseModel> model, Games games, const Fnd::Json& param)
{
    auto& screen = UI::Screen::main();
    m_manageModel = std::move(model);
    m_param = param;
    m_discountGameArray = std::move(games);
    // The new list starts at its first page; a page number kept from a longer list could lie
    // beyond the new end.
    m_page = 1;
    bool paged = m_discountGameArray.size() > gamesPerPage;
    viewH = genreModuleHeight(m_discountGameArray.size());
    m_refreshBtn->setHidden(!paged);
    discountMoreBtn->setHidden(!showsMoreLink(m_param));
    // The card and its background take the new height, which differs by 20 design points between a
    // list with the refresh button and one without.
    m_discountView->setFrame({ 0, 0, screen.width(), viewH });
    m_discountViewBg->setFrame({ 0, 0, screen.width(), viewH });
    Gfx::Rect button = m_refreshBtn->frame();
    // The size is kept, but the top follows viewH: 310 puts it at 270 design points, 290 at 250.
    m_refreshBtn->setFrame({ m_discountViewBg->frame().width() / 2 - screen.fit(60), viewH - screen.fit(40), button.width(), button.height() });
    upShowDate();
    // Comes after upShowDate, since the reload asks for the count and the cells of the new slice.
    m_discountCollectView->reloadData();
}

bool CommendGameTypeView_5::showsMoreLink(const Fnd::Json& param)
{
    const Fnd::Json& genreId = param["genre_id"];
    if (genreId.isMissing() || genreId.isNull())
        return false;
    // Going through text lets a number and a decimal text count alike: 3 and "3" show the link, 0
    // and "0" do not.
    return Fnd::Json(ToolClass::dataChangeString(genreId)).intValue() >= 1;
}

void CommendGameTypeView_5::upShowDate()
{
    m_discountGameShowArray.clear();
    const auto count = static_cast<std::int64_t>(m_discountGameArray.size());
    std::int64_t from = 0;
    std::int64_t to = std::min<std::int64_t>(count, gamesPerPage);
    // Picks the slice for a later page. With 14 games page 1 shows indexes 0 to 5, page 2 shows 6
    // to 11 because 2 * 6 <= 14, and page 3 shows 8 to 13 because 18 > 14. The last page thus
    // repeats 8 to 11 rather than showing two games alone.
    if (m_page > 1) {
        if (static_cast<std::int64_t>(m_page) * gamesPerPage <= count) {
            from = (static_cast<std::int64_t>(m_page) - 1) * gamesPerPage;
            to = from + gamesPerPage;
        } else {
            // The last page is filled back to six from the end.
            from = std::max<std::int64_t>(count - gamesPerPage, 0);
            to = count;
        }
    }
    for (std::int64_t i = from; i < to; ++i)
        m_discountGameShowArray.push_back(m_discountGameArray[static_cast<size_t>(i)]);
}

void CommendGameTypeView_5::refreshClick()
{
    const auto count = static_cast<std::int64_t>(m_discountGameArray.size());
    // Division rounded up: 12 games give 17 / 6 = 2 pages, 14 give 19 / 6 = 3. An empty list gives
    // 0, and the next line then stays at page 1.
    const std::int64_t pages = (count + gamesPerPage - 1) / gamesPerPage;
    // After the last page the button starts over at the first.
    m_page = m_page < pages ? m_page + 1 : 1;
    upShowDate();
    m_discountCollectView->reloadData();
}

void CommendGameTypeView_5::toMoreGame()
{
    // The same test hides the link, so the delegate is not asked to open a genre without a usable
    // id.
    if (!showsMoreLink(m_param))
        return;
    if (auto target = delegate.lock())
        target->toMoreGame(ToolClass::dataChangeString(m_param["genre_id"]));
}

void CommendGameTypeView_5::toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    if (auto target = delegate.lock())
        target->game_toGameDetailVC(game);
}

// The callback from a cell's tap button; it joins the path that didSelectItemAtIndexPath uses, so
// both end at the same delegate call.
void CommendGameTypeView_5::game_toGameDetailVC(const std::shared_ptr<GameModel>& game) { toGameDetailVC(game); }

std::int64_t CommendGameTypeView_5::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    // Counts the current slice, not the full list, so it is at most six.
    return static_cast<std::int64_t>(m_discountGameShowArray.size());
}

std::shared_ptr<UI::CollectionViewCell> CommendGameTypeView_5::cellForItemAtIndexPath(
    UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CommendCollectionViewGameTypeCell>(
        view.dequeueReusableCellWithReuseIdentifier(cellIdentifier, indexPath));
    // A cell of another class has become null through the cast and is returned as such; an index
    // outside the slice returns the cell without filling it.
    if (!cell || indexPath.item() < 0 || indexPath.item() >= static_cast<std::int64_t>(m_discountGameShowArray.size()))
        return cell;
    // Set on each dequeue, as a cell may be new or reused. The cell keeps only a weak pointer, so
    // it does not hold this view alive.
    cell->delegate = std::static_pointer_cast<CommendCollectionViewGameTypeCellDelegate>(sharedAs<CommendGameTypeView_5>());
    cell->setGameModel(m_discountGameShowArray[static_cast<size_t>(indexPath.item())]);
    return cell;
}

std::optional<Gfx::Size> CommendGameTypeView_5::sizeForItemAtIndexPath(UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    auto& screen = UI::Screen::main();
    // Computed from the screen at each call, with the same formula as itemWidth in buildViews;
    // change both together.
    return Gfx::Size { (screen.width() - 20) / 3, screen.fit(120) };
}

std::optional<Gfx::EdgeInsets> CommendGameTypeView_5::insetForSectionAtIndex(UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    // No inset, so the columns start at the strip's left edge and the 20 points left over by three
    // columns lie to their right.
    return Gfx::EdgeInsets { 0, 0, 0, 0 };
}

void CommendGameTypeView_5::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    // The index is checked against the current slice before it is used, because a vector access
    // outside its range is undefined.
    if (indexPath.item() >= 0 && indexPath.item() < static_cast<std::int64_t>(m_discountGameShowArray.size()))
        toGameDetailVC(m_discountGameShowArray[static_cast<size_t>(indexPath.item())]);
}
