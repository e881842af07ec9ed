#pragma once

#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class ApplyModel;

namespace UI {
class ImageView;
class Label;
}

// A game of the rebate lists: icon, name, "最高回馈<max_rate>%" and the "申请" badge (no button:
// the whole row is tapped). The time label stays empty.
class BTApplyGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(BTApplyGameCell, UI::TableViewCell)

    static std::shared_ptr<BTApplyGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setApplyModel(std::shared_ptr<ApplyModel> model);
    // A remaining time: "HH:MM:SS" below 48 hours, else "还剩<days>天".
    static std::string timeFormatted(std::int64_t seconds);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<ApplyModel> applyModel;

private:
    void initSubview();
};
