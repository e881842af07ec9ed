#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>

namespace UI {
class ImageView;
class Label;
class View;
}

// One saved bank card on a blue card face (name, kind, masked number), or the picture shown
// when no card is saved.
class YiLianPayMyBankCardCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(YiLianPayMyBankCardCell, BaseTableViewCell)

    static constexpr const char* reuseIdentifier = "YiLianPayMyBankCardCell";

    void initSubview() override;
    // NO: the card face. YES: no card face, and the placeholder when the count is 0.
    void isAddBankCard(bool add, int bankCardNum);
    void setBankCardData(const Fnd::Json& card);

    // "%@ **** **** *** %@" from the first and last four characters of the number (they
    // overlap below eight characters); a number below four characters stands in both places.
    static std::string maskedNumber(const std::string& accountNumber);
    // "储蓄卡" for the kind "1", "信用卡" for any other.
    static std::string kindWord(const Fnd::Json& accType);

    const std::shared_ptr<UI::View>& backView() const { return m_backView; }
    const std::shared_ptr<UI::ImageView>& bankIcon() const { return m_bankIcon; }
    const std::shared_ptr<UI::Label>& bankNameLab() const { return m_bankNameLab; }
    const std::shared_ptr<UI::Label>& bankTypeLab() const { return m_bankTypeLab; }
    const std::shared_ptr<UI::Label>& bankNumberLab() const { return m_bankNumberLab; }
    const std::shared_ptr<UI::View>& noBankCardView() const { return m_noBankCardView; }

private:
    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::ImageView> m_bankIcon;
    std::shared_ptr<UI::Label> m_bankNameLab;
    std::shared_ptr<UI::Label> m_bankTypeLab;
    std::shared_ptr<UI::Label> m_bankNumberLab;
    std::shared_ptr<UI::View> m_noBankCardView;
};
