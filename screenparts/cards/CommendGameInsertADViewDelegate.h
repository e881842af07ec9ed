#pragma once

#include <memory>

class GameModel;

// The host of an inserted ad: opens a game's detail page, or follows a record's page_type and
// param through the router. Both optional: the defaults do nothing.
class CommendGameInsertADViewDelegate {
public:
    virtual ~CommendGameInsertADViewDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>&) { }
    virtual void game_toActJump(const std::shared_ptr<GameModel>&) { }
};
