#pragma once

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <memory>

// The pull-to-refresh header and the load-more footer of a paged list screen (its `paging`,
// `refreshHeader`, `loadMore`): the header asks for page 1 again, the footer for the next page
// unless a page is on its way; both end at once, without waiting for the reply.
class PagingControls {
public:
    PagingControls() = delete;

    template<class Screen>
    static void install(const std::shared_ptr<Screen>& screen, UI::TableView& table, void (Screen::*firstPage)(), void (Screen::*nextPage)())
    {
        std::weak_ptr<Screen> weak = screen;
        screen->refreshHeader = UI::RefreshHeader::make([weak, firstPage] {
            auto self = weak.lock();
            if (!self)
                return;
            self->paging.page = 1;
            ((*self).*firstPage)();
            self->refreshHeader->endRefreshing();
        });
        table.setRefreshHeader(screen->refreshHeader);
        screen->loadMore = UI::RefreshFooter::make([weak, nextPage] {
            auto self = weak.lock();
            if (!self)
                return;
            if (!self->paging.loading()) {
                ++self->paging.page;
                ((*self).*nextPage)();
            }
            self->loadMore->endRefreshing();
        });
        table.setRefreshFooter(screen->loadMore);
    }
};
