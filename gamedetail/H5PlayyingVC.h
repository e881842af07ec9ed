#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The H5 game player: plays the page at `gameUrl`; presented with backFlag "1" (its close
// then dismisses it). The player itself is still to be built.
class H5PlayyingVC : public BaseVC {
public:
    static const char* staticClassName() { return "H5PlayyingVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<H5PlayyingVC> make() { return makeController<H5PlayyingVC>(); }

    void setGameUrl(const Fnd::Str& url) { gameUrl = url; }

    Fnd::Str gameUrl;
};
