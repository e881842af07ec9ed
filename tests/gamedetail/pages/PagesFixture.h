#pragma once

#include "kernel/base/BaseNavVC.h"
#include "tests/gamedetail/GameDetailFixture.h"

#include <memory>
#include <string>

namespace PagesTests {

// The per-type detail pages, pushed directly (no route opens them) on the game detail
// fixture's stack. Every test ends with no unimplemented action and no stand-in reached.
class PagesFixture : public GameDetailTests::GameDetailFixture {
protected:
    void TearDown() override;

    // Pushes a page of the class for the game and lets the load end.
    template<class Page>
    std::shared_ptr<Page> open(const std::string& gameid)
    {
        auto page = Page::make();
        page->setGameid(Fnd::Str(gameid));
        navigation->pushViewController(page, false);
        settle();
        return page;
    }

    // The top screen's class name.
    std::string topName() const;
    // Lets an animated pager scroll (and the tab change after it) end.
    void finishScroll();
};

}
