#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string_view>

// The web cashier screen: pays through a web page at `webURL`. Pay type 8 is the WeChat H5
// payment; vcType "presentVC" marks a presented screen that closes by dismissing. The cashier
// itself is still to be built; the H5 game player presents it.
class APWebViewController : public BaseVC {
public:
    UI_OBJECT(APWebViewController, BaseVC)

    static constexpr int wxH5PayType = 8;

    void setWebURL(const Fnd::Str& url) { webURL = url; }
    void setPayType(int type) { payType = type; }
    void setVcType(const Fnd::Str& type) { vcType = type; }

    Fnd::Str webURL;
    int payType { 0 };
    Fnd::Str vcType;
};
