#pragma once

#include "platform/ui/View.h"

#include <memory>

// The device-verification pop-up. Its content is still to be built.
class BindUDIDView : public UI::View {
public:
    UI_OBJECT(BindUDIDView, UI::View)
};
