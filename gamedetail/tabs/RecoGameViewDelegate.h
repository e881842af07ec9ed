#pragma once

#include <memory>

class GameModel;

// The owner of the recommended-games strip.
class RecoGameViewDelegate {
public:
    virtual ~RecoGameViewDelegate() = default;
    virtual void recoGameView_to_gameDetial(const std::shared_ptr<GameModel>& game) = 0;
};
