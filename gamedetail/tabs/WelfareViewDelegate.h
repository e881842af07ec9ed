#pragma once

#include <memory>

class GameModel;

// The owner of the welfare card.
class WelfareViewDelegate {
public:
    virtual ~WelfareViewDelegate() = default;
    // The card's height changed by `delta` ("welfare").
    virtual void showMoreWelfare(double delta, const char* name) = 0;
    // Declared; the card never sends it.
    virtual void welfareView_toCoupon(const std::shared_ptr<GameModel>&) { }
};
