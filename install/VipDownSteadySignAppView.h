#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// The offer of the steady-signed edition, full screen over the root tab bar: the edition's
// icon (the given address with the app's icon as placeholder, else the app's icon), its
// install button, the membership and stable-edition purchase buttons, and a close button.
class VipDownSteadySignAppView : public UI::View {
public:
    UI_OBJECT(VipDownSteadySignAppView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // An empty download address falls back to the application delegate's installUrlPersonSignApp.
    void setIconUrl(const Fnd::Str& iconUrl, const Fnd::Str& downloadUrl);
    const Fnd::Str& iconUrl() const { return m_iconUrl; }
    const Fnd::Str& downloadUrl() const { return m_downloadUrl; }

    // Opens the install address when it is an accepted install link; the fallback address only
    // in the standard edition while personalShow is above 0. Any other is refused with a log line.
    void install();
    // The membership centre, presented in its own navigation stack.
    void buyMembership();
    void close();

    const std::shared_ptr<UI::ImageView>& icon() const { return m_icon; }
    const std::shared_ptr<UI::Button>& installButton() const { return m_installButton; }
    const std::shared_ptr<UI::Button>& memberButton() const { return m_memberButton; }

private:
    Fnd::Str m_iconUrl;
    Fnd::Str m_downloadUrl;
    bool m_fallbackAddress { false };
    std::shared_ptr<UI::ImageView> m_icon;
    std::shared_ptr<UI::Button> m_installButton;
    std::shared_ptr<UI::Button> m_memberButton;
};
