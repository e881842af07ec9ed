#pragma once

#include "platform/ui/View.h"

#include <memory>

// The configuration download tip of the outside-signed installs: under "下载提示" three points
// on waiting for the configuration, and "知道了", which closes it, as the × does; touches
// outside the card do nothing. Its layout follows the screen size only.
class ZRVipDownLoadTipView : public UI::View {
public:
    UI_OBJECT(ZRVipDownLoadTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void close();
    // The trust action; nothing calls it (the tip has no trust button).
    void trustApp();
};
