#pragma once

#include "platform/ui/View.h"

#include <memory>

class GameModel;

// The gift list of a game: ordinary and recharge gifts switched by two pill buttons.
class GiftView : public UI::View {
public:
    UI_OBJECT_IDENTITY(GiftView, UI::View)

    static std::shared_ptr<GiftView> make(const Gfx::Rect& frame, const std::shared_ptr<GameModel>& game);

private:
    std::shared_ptr<GameModel> m_gameModel;
};
