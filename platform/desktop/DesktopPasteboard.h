#pragma once

#include "platform/services/Pasteboard.h"

namespace Desk {

// The desktop's clipboard, through SDL: only once a desktop window has opened. Main thread only.
class DesktopPasteboard : public Svc::Pasteboard {
public:
    void setString(const Fnd::Str& text) override;
    Fnd::Str string() const override;
};

}
