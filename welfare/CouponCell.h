#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <functional>
#include <memory>

class CardModel;

namespace UI {
class Button;
class Label;
}

// One voucher of a game's list on a white card: the amount, the condition, the range and
// expiry lines and the claim button, titled and coloured by the voucher's status (1 "领取",
// -1 "已领完", 10 "已领取").
class CouponCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(CouponCell, BaseTableViewCell)

    static constexpr const char* reuseIdentifier = "CouponCell";

    void initSubview() override;
    void setCardModel(const std::shared_ptr<CardModel>& card);
    const std::shared_ptr<CardModel>& cardModel() const { return m_cardModel; }
    // The claim button: by the voucher's status, claims it, toasts "已领完" or posts the
    // claimed-before pop-up; any other status does nothing.
    void getCard();

    std::function<void(const std::shared_ptr<CardModel>&)> getVoucherClick;

    const std::shared_ptr<UI::Label>& numLab() const { return m_numLab; }
    const std::shared_ptr<UI::Label>& conditionLab() const { return m_conditionLab; }
    const std::shared_ptr<UI::Label>& desLab1() const { return m_desLab1; }
    const std::shared_ptr<UI::Label>& desLab2() const { return m_desLab2; }
    const std::shared_ptr<UI::Button>& getBtn() const { return m_getBtn; }

private:
    std::shared_ptr<CardModel> m_cardModel;
    std::shared_ptr<UI::Label> m_numLab;
    std::shared_ptr<UI::Label> m_conditionLab;
    std::shared_ptr<UI::Label> m_desLab1;
    std::shared_ptr<UI::Label> m_desLab2;
    std::shared_ptr<UI::Button> m_getBtn;
};
