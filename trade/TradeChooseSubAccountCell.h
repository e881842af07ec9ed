#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>

class AccountModel;

namespace UI {
class ImageView;
class Label;
}

// A sub-account of the selling sub-account chooser: the tick, its name and "累充…元".
class TradeChooseSubAccountCell : public BaseTableViewCell {
public:
    UI_OBJECT(TradeChooseSubAccountCell, BaseTableViewCell)

    void initSubview() override;
    void setAccountModel(const std::shared_ptr<AccountModel>& account);
    // Ticked: 0xF1F8FF with "qoa_mob_tick2"; else white with "qoa_mob_untick" as filled, or
    // "qoa_tra_untick" as a tap unticks.
    void setTicked(bool ticked, bool byTap = false);

    std::shared_ptr<AccountModel> accountModel;
    std::shared_ptr<UI::ImageView> tickImg;
    bool is_selected { false };

private:
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_totalLab;
};
