#pragma once

#include "gamedetail/gifts/GiftPopView.h"

#include <memory>

class GiftModel;

// The pop-up of a pack's contents, usage and validity, opened from a gift row's usage link;
// h1 and h2 are the heights the caller measured for the contents and the usage. The card is
// centred on the screen and grows with its texts (nothing scrolls).
class GiftDetailView : public GiftPopView {
public:
    UI_OBJECT_IDENTITY(GiftDetailView, GiftPopView)

    static std::shared_ptr<GiftDetailView> make(const Gfx::Rect& frame, float h1, float h2, const std::shared_ptr<GiftModel>& gift);

private:
    void initSubview(float h1, float h2, const GiftModel& gift);
};
