#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>
#include <utility>

// One guide article. The page itself is still to be built; the router opens it.
class GameStrategyDetailVC : public BaseVC {
public:
    UI_OBJECT(GameStrategyDetailVC, BaseVC)

    void setNewsId(Fnd::Str newsId) { m_newsId = std::move(newsId); }
    const Fnd::Str& newsId() const { return m_newsId; }

private:
    Fnd::Str m_newsId;
};
