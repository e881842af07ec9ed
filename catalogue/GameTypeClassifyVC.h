#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The game classification page. The page itself is still to be built; the router opens it.
class GameTypeClassifyVC : public BaseVC {
public:
    static const char* staticClassName() { return "GameTypeClassifyVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<GameTypeClassifyVC> make() { return makeController<GameTypeClassifyVC>(); }

    // The game type of the list shown.
    int gameType { 0 };
    int input { 0 };
};
