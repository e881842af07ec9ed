#pragma once

#include <memory>

class GameModel;

// The owner of the introduction card.
class GameInfoViewDelegate {
public:
    virtual ~GameInfoViewDelegate() = default;
    // The card's height changed by `delta` ("intro").
    virtual void gameInfoView_showMore(double delta, const char* name) = 0;
    // Declared; the card never sends it.
    virtual void gameInfoView_openViedo(const std::shared_ptr<GameModel>&) { }
};
