#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class MoveGameModel;

namespace UI {
class Label;
class View;
}

// A reward level of the transfer detail: the cost line, the reward, the requirement (when the
// level has one) and the "申请" label, blue when the level may be applied for, else grey.
class ApplyMoveGameCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ApplyMoveGameCell, UI::TableViewCell)

    static std::shared_ptr<ApplyMoveGameCell> initWithReuseIdentifier(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // 105 without a requirement ("ex_more" the empty text), else 125.
    static double rowHeight(const MoveGameModel& level);
    // "消耗点数：<c1>", or "消耗点数：<c1>    <c2_more>" when there is a further cost.
    static std::string costText(const MoveGameModel& level);

    const std::shared_ptr<MoveGameModel>& moveGameModel() const { return m_moveGameModel; }
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> demandLab;
    std::shared_ptr<UI::Label> applyLab;

private:
    std::shared_ptr<MoveGameModel> m_moveGameModel;
};
