#pragma once

#include "platform/foundation/Str.h"

// Told by the member pay-type chooser of a choice (pay channel code and sub-code).
class ZRUserGetVipChoseTypeViewDelegate {
public:
    virtual ~ZRUserGetVipChoseTypeViewDelegate() = default;
    // The default does nothing.
    virtual void chosePayType(const Fnd::Str& payType, const Fnd::Str& codeId)
    {
        (void)payType;
        (void)codeId;
    }
};
