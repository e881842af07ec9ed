#pragma once

#include "core/startup/AppDelegate.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>

// The offer of the steady-signed edition, full screen over the root tab bar.
class VipDownSteadySignAppView : public UI::View {
public:
    UI_OBJECT(VipDownSteadySignAppView, UI::View)

    // An empty download address falls back to the application delegate's installUrlPersonSignApp.
    // (Header-only: a source file in this folder would make a library named "install", which
    // CMake reserves.)
    void setIconUrl(const Fnd::Str& iconUrl, const Fnd::Str& downloadUrl)
    {
        m_iconUrl = iconUrl;
        if (downloadUrl.isNil() || downloadUrl.utf8().empty())
            m_downloadUrl = Fnd::Str(AppDelegate::shared().installUrlPersonSignApp);
        else
            m_downloadUrl = downloadUrl;
    }
    const Fnd::Str& iconUrl() const { return m_iconUrl; }
    const Fnd::Str& downloadUrl() const { return m_downloadUrl; }

private:
    Fnd::Str m_iconUrl;
    Fnd::Str m_downloadUrl;
};
