#pragma once

#include <memory>

class GameModel;

// What the search result list reports to its screen; each defaults to nothing.
class SearchViewDelegate {
public:
    virtual ~SearchViewDelegate() = default;
    virtual void searchView_loadMore() { }
    virtual void searchView_moveUp() { }
    virtual void searchView_toDetail(const std::shared_ptr<GameModel>&) { }
};
