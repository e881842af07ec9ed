#pragma once

#include <memory>

class GameModel;

// Told the game of a tapped discount card. Optional: the default does nothing.
class CommendGameTypeView_3_cellDelegate {
public:
    virtual ~CommendGameTypeView_3_cellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& /*game*/) { }
};
