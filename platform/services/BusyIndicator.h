#pragma once

#include "platform/foundation/Str.h"

namespace Svc {

// The busy indicator (HUD): one at a time over the key window.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;

    static BusyIndicator& shared();

    // Shows it, or changes its text when it already shows.
    virtual void show(const Fnd::Str& text = Fnd::Str()) = 0;
    // Shows the error state (a mark for the failure with the text, no spinner); it stays
    // until dismissed.
    virtual void showError(const Fnd::Str& text) = 0;
    // Takes it down; nothing when it does not show.
    virtual void dismiss() = 0;
    virtual bool isVisible() const = 0;
};

}
