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

// The 100-point row of one rebate application: icon, game, recharge day, claimed amount with
// the sub-account, and the state word (only "受理中" blue).
class ApplyRecordCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ApplyRecordCell, UI::TableViewCell)

    static constexpr double rowHeight = 100;

    // The state word and its colour for an application status.
    struct State {
        std::string word;
        std::uint32_t colour;
    };
    static State stateOf(std::int32_t status);

    static std::shared_ptr<ApplyRecordCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    void setCellData(std::shared_ptr<ApplyModel> model);
    const std::shared_ptr<ApplyModel>& applyModel() const { return m_applyModel; }

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> numLab;
    std::shared_ptr<UI::Label> stateLab;

private:
    std::shared_ptr<ApplyModel> m_applyModel;
};
