#pragma once

#include "core/models/GameModel.h"
#include "platform/ui/View.h"

#include <memory>
#include <string_view>

// The install-help pop-up shown over the screen while a signed game package installs. The
// pop-up's content is still to be built; it keeps the game it was made for.
class DownView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownView, UI::View)
    static std::shared_ptr<DownView> make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel)
    {
        auto view = makeView<DownView>(frame);
        view->gameModel = std::move(gameModel);
        return view;
    }

    std::shared_ptr<GameModel> gameModel;
};
