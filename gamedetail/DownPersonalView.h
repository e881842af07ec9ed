#pragma once

#include "kernel/models/GameModel.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The package-preparation tip of the member edition: "·温馨提示·", that the install prompt
// comes by itself once the package is ready, and "知道啦". A tap anywhere outside the card
// closes it, as "知道啦" does. Sizes follow the screen width.
class DownPersonalView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownPersonalView, UI::View)
    static std::shared_ptr<DownPersonalView> make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel);

    void close();
    // Loads the game's install link in a hidden web view inside the tip; nothing calls it.
    void downGame();

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Button> okBtn;

private:
    void build();
};
