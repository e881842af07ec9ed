/*
 * Builds the column header and the table of a record list and adds both to the parent view the
 * caller passes in. Nothing is kept here: the caller gets back a pointer to the finished view. The
 * table takes its rows from the data source and delegate, and its paging from the two callbacks.
 */
#include "screenparts/lists/RecordListViews.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

std::shared_ptr<UI::View> RecordListViews::columnBar(UI::View& parent, double y, const std::array<std::string, 3>& titles)
{
    const double width = UI::Screen::main().width();
    auto bar = DetailViews::box(&parent, { 0, y, width, 50 }, 0xFFFFFF);
    DetailViews::box(bar.get(), { 0, 0, width, 0.5 }, 0xEEEEEE);
    // 49.5 plus the 0.5 thickness ends exactly at the bar's height of 50, so the lower hairline
    // stays inside the bar.
    DetailViews::box(bar.get(), { 0, 49.5, width, 0.5 }, 0xEEEEEE);
    // Column i starts at i thirds of the width: a 375-point screen puts the titles at 0, 125 and
    // 250.
    for (std::size_t i = 0; i < titles.size(); ++i)
        DetailViews::label(bar.get(), { width * static_cast<double>(i) / 3, 0, width / 3, 50 }, Fnd::Str(titles[i]), Gfx::Font::system(14),
            0x333333, Gfx::TextAlignment::Center);
    return bar;
}

std::shared_ptr<UI::TableView> RecordListViews::table(UI::View& parent, const Gfx::Rect& frame, std::weak_ptr<UI::TableViewDataSource> dataSource,
    std::weak_ptr<UI::TableViewDelegate> delegate, std::function<void()> refresh, std::function<void()> loadMore)
{
    auto table = UI::TableView::make(frame, UI::TableViewStyle::Plain);
    table->setRowHeight(50);
    table->setSeparatorColor(Gfx::Color::clear());
    table->setDataSource(std::move(dataSource));
    table->setDelegate(std::move(delegate));
    table->setRefreshHeader(UI::RefreshHeader::make(std::move(refresh)));
    table->setRefreshFooter(UI::RefreshFooter::make(std::move(loadMore)));
    parent.addSubview(table);
    return table;
}
