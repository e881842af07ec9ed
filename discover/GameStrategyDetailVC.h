#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>
#include <utility>

// One guide article. The page itself is still to be built; the router opens it.
class GameStrategyDetailVC : public BaseVC {
public:
    static const char* staticClassName() { return "GameStrategyDetailVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<GameStrategyDetailVC> make() { return makeController<GameStrategyDetailVC>(); }

    void setNewsId(Fnd::Str newsId) { m_newsId = std::move(newsId); }
    const Fnd::Str& newsId() const { return m_newsId; }

private:
    Fnd::Str m_newsId;
};
