#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Label;
}

// One server and role entry of the history picker: the game-name badge, "servername，role_name"
// (and the role id when there is one), the tick, and a white veil unless the row is chosen.
class HistoryViewCell : public UI::View {
public:
    UI_OBJECT(HistoryViewCell, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // "1" chosen (veil hidden), "0" not.
    void setChosed(Fnd::Str chosed);

    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::View> mask;
    Fnd::Str chosed;
};
