#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The H5 game player: plays the page at `gameUrl`; presented with backFlag "1" (its close
// then dismisses it). The player itself is still to be built.
class H5PlayyingVC : public BaseVC {
public:
    UI_OBJECT(H5PlayyingVC, BaseVC)

    void setGameUrl(const Fnd::Str& url) { gameUrl = url; }

    Fnd::Str gameUrl;
};
