#pragma once

#include "platform/foundation/Str.h"

#include <memory>

class GameModel;

// What the genre module asks of its user: a game's detail page, a server-driven jump (declared
// for the users' common delegate, never sent by the module) and the full list of a genre.
class CommendGameTypeView_5Delegate {
public:
    virtual ~CommendGameTypeView_5Delegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
    virtual void game_toActJump(const std::shared_ptr<GameModel>& game) = 0;
    virtual void toMoreGame(const Fnd::Str& genreId) = 0;
};
