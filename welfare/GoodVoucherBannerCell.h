#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class ImageView;
}

// The coupon centre's banner row: one wide picture of the banner entry chosen for this client.
class GoodVoucherBannerCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherBannerCell, BaseTableViewCell)

    void initSubview() override;
    // Shows the chosen entry's "pic", "qj_place_horizon" until it arrives (and without an entry).
    void setDict(const Fnd::Json& banner);

    // The entry of banner."list" that the row shows and a tap follows: the first whose "appid"
    // is "4" exactly when the client's id is "4" (for this client: the first other one), else
    // the last; Missing when the list is empty or no list.
    static Fnd::Json chosenEntry(const Fnd::Json& banner);

    std::shared_ptr<UI::ImageView> m_bgImg;
};
