#pragma once

#include "platform/foundation/Str.h"

// Told by the MyCard chooser sheet of a choice and of a tap outside its panel.
class ZRUserGetVipChoseTypeView_1Delegate {
public:
    virtual ~ZRUserGetVipChoseTypeView_1Delegate() = default;
    // A MyCard method: the pay type "4" and its sub-code. The default does nothing.
    virtual void chosePayType_1(const Fnd::Str& payType, const Fnd::Str& codeId)
    {
        (void)payType;
        (void)codeId;
    }
    // The sheet was dismissed by a tap outside its panel. The default does nothing.
    virtual void ZRUserGetVipChoseTypeView_1_close() { }
};
