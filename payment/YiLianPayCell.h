#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>
#include <string>

namespace Fnd {
class Json;
}

namespace UI {
class ImageView;
class Label;
class View;
}

// One row of the saved-card sheet: the bank icon in a white circle, "<bank> 储蓄卡 (6429)" and
// the tick of the chosen card; or, over it, the closing "+ 添加新的银行卡" row.
class YiLianPayCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(YiLianPayCell, BaseTableViewCell)

    void initSubview() override;
    void isAddBankCard(bool isAdd);
    // NO shows the tick (the chosen card), YES hides it.
    void setChoseState(bool hideTick);
    // A card of the saved-card list ("bank_id", "bank_name", "acc_type", "account_number").
    void setBankCardData(const Fnd::Json& card);

    // "<bank> 储蓄卡|信用卡 (<last four of the number>)".
    static std::string cardLabel(const Fnd::Json& card);
    // The bank's icon on the platform image host: "/banks/<bank_id>.png".
    static std::string bankIconURL(const Fnd::Json& card);

    const std::shared_ptr<UI::View>& backView() const { return m_backView; }
    const std::shared_ptr<UI::ImageView>& bankIcon() const { return m_bankIcon; }
    const std::shared_ptr<UI::Label>& bankNameLab() const { return m_bankNameLab; }
    const std::shared_ptr<UI::ImageView>& closeImg() const { return m_closeImg; }
    const std::shared_ptr<UI::Label>& addBankCard() const { return m_addBankCard; }

private:
    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::ImageView> m_bankIcon;
    std::shared_ptr<UI::Label> m_bankNameLab;
    std::shared_ptr<UI::ImageView> m_closeImg;
    std::shared_ptr<UI::Label> m_addBankCard;
};
