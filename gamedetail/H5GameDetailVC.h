#pragma once

#include "gamedetail/TypeGameDetailVC.h"

// The detail page of an H5 game (type 3): its main button collects the game silently and
// pushes the H5 player on the game's address; a related game opens the game detail page only
// when it is an H5 game.
class H5GameDetailVC : public TypeGameDetailVC {
public:
    UI_OBJECT(H5GameDetailVC, TypeGameDetailVC)

    void downGame() override;

protected:
    Fnd::Str downTitle(const GameModel& game) const override;
    std::int32_t relatedGameType() const override { return 3; }
};
