#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace UI {
class Button;
}

// The repair-tool pop-up over a dark veil: a picture, "防闪退修复工具", two paragraphs whose
// measured heights size the card (kept centred on the screen), and "立即安装", which removes
// the pop-up and opens the repair host's profile page for this channel with the system; the ×
// removes it too. The card zooms in from half size over 0.25 s (layer animation "zoom").
class InstallToolView : public UI::View {
public:
    UI_OBJECT(InstallToolView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // "install.repairServer" + "/index.php/index/createmoblieconfig?tgid=<channel id>" (the
    // member edition's fixed profile there), built from settings and opened as built.
    static std::string profileLink();

    void installToolNow();
    void close();

    std::shared_ptr<UI::View> backView;

private:
    std::shared_ptr<UI::Button> m_installButton;
};
