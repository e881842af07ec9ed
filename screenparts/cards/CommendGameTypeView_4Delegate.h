#pragma once

#include "platform/foundation/Str.h"

#include <memory>

class GameModel;

// The host of a grid module. Every message is optional: the defaults do nothing.
class CommendGameTypeView_4Delegate {
public:
    virtual ~CommendGameTypeView_4Delegate() = default;
    // A game of the grid was tapped.
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
    // Declared for the hosts, which serve other modules with it; the grid module never sends it.
    virtual void game_toActJump(const std::shared_ptr<GameModel>& /*game*/) { }
    // The "更多 >" link was tapped: the genre id as text.
    virtual void toMoreGame(const Fnd::Str& /*genreId*/) { }
};
