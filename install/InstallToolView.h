#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace UI {
class Button;
}

// The repair-tool pop-up over a dark veil: its install button removes the pop-up and opens
// the repair server's configuration-profile page for this channel (the setting
// "install.repairServer" + "/index.php/index/createmoblieconfig?tgid=<channel id>"); its close
// button removes it. The link is opened only when it is an accepted install link (https on a
// platform host); any other is refused with a log line.
class InstallToolView : public UI::View {
public:
    UI_OBJECT(InstallToolView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // The profile page of this channel (the VIP edition's fixed profile there).
    static std::string profileLink();

    void install();
    void close();

    const std::shared_ptr<UI::Button>& installButton() const { return m_installButton; }

private:
    std::shared_ptr<UI::Button> m_installButton;
};
