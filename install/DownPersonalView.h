#pragma once

#include "core/models/GameModel.h"
#include "platform/ui/View.h"

#include <memory>

// The notice shown while a per-device signed package of a game is prepared. The notice's
// content is still to be built; it keeps the game it was made for.
class DownPersonalView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownPersonalView, UI::View)
    static std::shared_ptr<DownPersonalView> make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel)
    {
        auto view = makeView<DownPersonalView>(frame);
        view->gameModel = std::move(gameModel);
        return view;
    }

    std::shared_ptr<GameModel> gameModel;
};
