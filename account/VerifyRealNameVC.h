#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The real-name verification screen. The page itself is still to be built; the router opens it.
class VerifyRealNameVC : public BaseVC {
public:
    static const char* staticClassName() { return "VerifyRealNameVC"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || BaseVC::isKindOfClassNamed(name);
    }
    static std::shared_ptr<VerifyRealNameVC> make() { return makeController<VerifyRealNameVC>(); }

    bool IsAgainVerify { false };
    // The page id of the jump that asked for it, or the empty text.
    Fnd::Str pageId;
    // 1 when the verification is demanded before a payment.
    int type { 0 };
};
