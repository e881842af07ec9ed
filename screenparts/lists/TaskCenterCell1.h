#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/ui/IndexPath.h"

#include <memory>

class TrialModel;

namespace UI {
class ImageView;
class Label;
}

// A trial-play row of the older task centre (95 high): the game's icon, "试玩《name》" and the
// highest reward with its amount in red.
class TaskCenterCell1 : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(TaskCenterCell1, BaseTableViewCell)

    void initSubview() override;
    void setTrialModel(const std::shared_ptr<TrialModel>& model);
    void setIndexPath(const UI::IndexPath& value) { indexPath = value; }

    std::shared_ptr<TrialModel> trialModel;
    UI::IndexPath indexPath;

    const std::shared_ptr<UI::Label>& titleLab() const { return m_titleLab; }
    const std::shared_ptr<UI::Label>& rewardLab() const { return m_rewardLab; }

private:
    std::shared_ptr<UI::ImageView> m_iconImg;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Label> m_rewardLab;
};
