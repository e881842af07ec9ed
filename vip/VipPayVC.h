#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <string>
#include <vector>

// The membership purchase page. Least form, still to be built: it keeps the term, prices and
// pay channels it is given.
class VipPayVC : public BaseVC {
public:
    UI_OBJECT(VipPayVC, BaseVC)

    void setPayType(const Fnd::Str& payType, const Fnd::Str& numCny, const Fnd::Str& numTwd, const std::vector<std::string>& paySort)
    {
        m_payType = payType;
        m_numCny = numCny;
        m_numTwd = numTwd;
        m_pay_sort = paySort;
    }
    const Fnd::Str& payType() const { return m_payType; }
    const Fnd::Str& numCny() const { return m_numCny; }
    const Fnd::Str& numTwd() const { return m_numTwd; }
    const std::vector<std::string>& paySort() const { return m_pay_sort; }

private:
    Fnd::Str m_payType;
    Fnd::Str m_numCny;
    Fnd::Str m_numTwd;
    std::vector<std::string> m_pay_sort;
};
