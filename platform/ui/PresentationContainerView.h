#pragma once

#include "platform/ui/View.h"

namespace UI {

// The window-level view that holds a presented controller's view, added after the root
// view. A container that covers the window hides what lies under it from the person (and
// from the test driver's visibility rule); alerts and over-full-screen ones do not.
class PresentationContainerView : public View {
public:
    UI_OBJECT(PresentationContainerView, View, "UITransitionView")

    bool coversWindow() const { return m_coversWindow; }
    void setCoversWindow(bool covers) { m_coversWindow = covers; }

private:
    bool m_coversWindow { true };
};

}
