#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace UI {
class Button;
class Label;
}

// The device-verification pop-up of the member downloads: "验证设备", why, and "马上验证",
// which opens the verification page ("install.verifyServer" + "/index.php/ios/verify") with
// the system and closes the pop-up; the × closes it too. While it is shown the visible screen
// cannot be swiped back. Its texts are shown as written, whatever the language.
class BindUDIDView : public UI::View {
public:
    UI_OBJECT(BindUDIDView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    static std::string verifyLink();
    void bindUDID();
    void close();

    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Button> verifyBtn;
};
