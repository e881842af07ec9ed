#pragma once

#include "kernel/models/GameModel.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The install tip over a dark veil, shown while a game's install link loads: the title "贴士",
// two lines on the install and on trusting the device, and the buttons "安装" (the install
// request again, in a hidden web view inside the tip) and "设备信任" (the trust action). A tap
// outside the card or on the × closes it; the two buttons leave it open.
class DownView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownView, UI::View)
    static std::shared_ptr<DownView> make(const Gfx::Rect& frame, std::shared_ptr<GameModel> gameModel);

    void close();
    void downGame();
    void trustApp();

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<UI::Button> installBtn;
    std::shared_ptr<UI::Button> trustBtn;

private:
    void build();
};
