#pragma once

#include <memory>

class GameModel;

// Receives the game of a tapped genre-module cell.
class CommendCollectionViewGameTypeCellDelegate {
public:
    virtual ~CommendCollectionViewGameTypeCellDelegate() = default;
    virtual void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) = 0;
};
