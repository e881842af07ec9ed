#pragma once

#include "discover/CommendNewCollectionViewCellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
}

// One voucher of a new-game card: the amount with its "￥", the condition and the state tab
// ("领取", "已领完", "已领取"); a voucher of another status keeps what the reused card showed.
// A tap claims a claimable voucher, toasts a finished one and reports a claimed one.
class CommendNewCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendNewCollectionViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setCouponDict(const Fnd::Json& dict);
    // The card's button.
    void getCoupon();

    // The bold amount font for an amount text of `characters` UTF-16 units ("￥" included).
    static Gfx::Font amountFont(std::size_t characters);

    std::weak_ptr<CommendNewCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> CouponView1;
    std::shared_ptr<UI::Label> m_lab_1_2;
    std::shared_ptr<UI::Label> m_lab_1_3;
    std::shared_ptr<UI::Label> m_lab_1_4;
    std::shared_ptr<UI::Button> m_claimBtn;

private:
    Fnd::Json m_couponDict { Fnd::Json::object() };
};
