#pragma once

#include "platform/render/Geometry.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
}

// The parts of the record lists: the white bar of three column titles and the table of
// 50-point rows with pull-down refresh and load-more.
class RecordListViews {
public:
    RecordListViews() = delete;

    // A W × 50 bar at `y` in `parent`, hairlines at its top and bottom, the titles centred in
    // thirds (system 14, 0x333333).
    static std::shared_ptr<UI::View> columnBar(UI::View& parent, double y, const std::array<std::string, 3>& titles);
    // The list at `frame` in `parent`: clear separators, rows of 50, the page's data source and
    // delegate, `refresh` on pull-down and `loadMore` on pull-up.
    static std::shared_ptr<UI::TableView> table(UI::View& parent, const Gfx::Rect& frame, std::weak_ptr<UI::TableViewDataSource> dataSource,
        std::weak_ptr<UI::TableViewDelegate> delegate, std::function<void()> refresh, std::function<void()> loadMore);
    // The same for a page that is its list's data source and delegate, with its
    // refreshFirstPage and loadNextPage run while it lives.
    template<class Page>
    static std::shared_ptr<UI::TableView> table(UI::View& parent, const Gfx::Rect& frame, const std::weak_ptr<Page>& page)
    {
        return table(
            parent, frame, page, page,
            [page] {
                if (auto self = page.lock())
                    self->refreshFirstPage();
            },
            [page] {
                if (auto self = page.lock())
                    self->loadNextPage();
            });
    }
};
