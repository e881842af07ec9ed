#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <string>
#include <vector>

// The membership purchase page: the term (its index as text), its prices in yuan and New Taiwan
// dollars and the offered pay channels, set before it is pushed.
class VipPayVC : public BaseVC {
public:
    UI_OBJECT(VipPayVC, BaseVC)

    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd, const std::vector<std::string>& paySort)
    {
        m_payType = payType;
        m_numCny = numCny;
        m_numTwd = numTwd;
        m_paySort = paySort;
    }
    const Fnd::Str& payType() const { return m_payType; }
    const Fnd::Str& numCny() const { return m_numCny; }
    const Fnd::Str& numTwd() const { return m_numTwd; }
    const std::vector<std::string>& paySort() const { return m_paySort; }

private:
    Fnd::Str m_payType;
    Fnd::Str m_numCny;
    Fnd::Str m_numTwd;
    std::vector<std::string> m_paySort;
};
