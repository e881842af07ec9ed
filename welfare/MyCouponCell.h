#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <cstdint>
#include <memory>

class CardModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// A voucher of the my-vouchers page drawn as a ticket: a stub with the amount and condition, a
// perforation, and a body with the title, expiry, range and the hint "使用方法". The tab (1
// unused, 2 used, else expired) colours the stub, title, hint, corner mark, stamp and
// perforation; the borders stay 0xEEEEEE.
class MyCouponCell : public BaseTableViewCell {
public:
    UI_OBJECT(MyCouponCell, BaseTableViewCell)

    // Side masks of borderForView: 1 top, 2 bottom, 4 left, 8 right; 0 every side on the layer.
    enum Side : int { Top = 1, Bottom = 2, Left = 4, Right = 8 };

    void initSubview() override;
    void setCellData(std::shared_ptr<CardModel> card, std::int32_t showType);
    static UI::View& borderForView(UI::View& view, std::uint32_t color, double width, int sides);

    const std::shared_ptr<CardModel>& cardModel() const { return m_cardModel; }
    std::shared_ptr<UI::View> view1;
    std::shared_ptr<UI::View> body;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::Label> useLab1;
    std::shared_ptr<UI::ImageView> lineImg;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> useLab2;
    std::shared_ptr<UI::Label> useBtn;
    std::shared_ptr<UI::ImageView> tipImg1;
    std::shared_ptr<UI::ImageView> tipImg2;

private:
    std::shared_ptr<CardModel> m_cardModel;
};
