#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>

// The selling form: a new listing, or ("modify") the edit of listing `gid`. The page itself is
// still to be built.
class TradeSellAccountVC : public BaseVC {
public:
    UI_OBJECT(TradeSellAccountVC, BaseVC)

    void setType(Fnd::Str type) { m_type = std::move(type); }
    const Fnd::Str& type() const { return m_type; }
    void setGid(std::int32_t gid) { m_gid = gid; }
    std::int32_t gid() const { return m_gid; }

private:
    Fnd::Str m_type;
    std::int32_t m_gid { 0 };
};
