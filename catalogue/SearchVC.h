#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

// The search page, in its least form: the kind of search it was opened for ("game").
class SearchVC : public BaseVC {
public:
    UI_OBJECT(SearchVC, BaseVC)

    void setSearchType(const Fnd::Str& type) { m_searchType = type; }
    const Fnd::Str& searchType() const { return m_searchType; }

private:
    Fnd::Str m_searchType;
};
