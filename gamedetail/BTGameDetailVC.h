#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The game detail page, used for games of all three game types; it loads the game by `gameid`. The page itself is still to be built; the router opens it.
class BTGameDetailVC : public BaseVC {
public:
    static const char* staticClassName() { return "BTGameDetailVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<BTGameDetailVC> make() { return makeController<BTGameDetailVC>(); }

    // The game id; the text "(null)" when a jump carried none.
    Fnd::Str gameid;
};
