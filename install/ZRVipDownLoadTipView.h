#pragma once

#include "platform/ui/View.h"

#include <memory>

// The tip shown while an externally signed game installs. Its content is still to be built.
class ZRVipDownLoadTipView : public UI::View {
public:
    UI_OBJECT(ZRVipDownLoadTipView, UI::View)
};
