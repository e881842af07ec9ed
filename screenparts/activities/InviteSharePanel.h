#pragma once

#include "platform/foundation/Json.h"

#include <functional>
#include <memory>

namespace UI {
class View;
}
class ZRView;

// The invitation share panel as its owners lay it: a full-screen mask (black at 0.4) whose tap
// runs the owner's handler, and a 300-high `ZRView` sliding up to H − 300 in 0.25 s. `hide`
// slides it down (0.25 s), then fades the mask (0.15 s) and removes both.
class InviteSharePanel {
public:
    bool isShown() const { return zrView != nullptr; }
    // Lays the mask and the panel on `host`; nothing when a panel is shown.
    void show(UI::View& host, const Fnd::Json& inviteInfo, std::function<void()> maskTapped);
    void hide();

    std::shared_ptr<UI::View> mask;
    std::shared_ptr<ZRView> zrView;
};
