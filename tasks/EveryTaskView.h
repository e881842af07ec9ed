#pragma once

#include "platform/ui/View.h"

#include <memory>

class EveryTaskViewDelegate;
class TaskModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// A novice task row: icon, name with "(done/count)", description, a divider, the points pill
// and reward, and on the right "进行中" (not done), "领取" with a tick (done) or the done
// picture (claimed). Both buttons report the row's task and tag to the delegate.
class EveryTaskView : public UI::View {
public:
    UI_OBJECT(EveryTaskView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    // Keeps and shows the task. A status other than 1 or 10 shows as not done.
    void setTaskModel(std::shared_ptr<TaskModel> task);
    void finishTask();

    std::shared_ptr<TaskModel> taskModel;
    std::weak_ptr<EveryTaskViewDelegate> delegate;
    const std::shared_ptr<UI::Button>& finishBtn() const { return m_finishBtn; }
    const std::shared_ptr<UI::Button>& doingBtn() const { return m_doingBtn; }
    const std::shared_ptr<UI::ImageView>& finishImg() const { return m_finishImg; }
    const std::shared_ptr<UI::Label>& titleLab() const { return m_titleLab; }
    const std::shared_ptr<UI::Label>& numLab() const { return m_numLab; }
    const std::shared_ptr<UI::Label>& subtitleLab() const { return m_subtitleLab; }
    const std::shared_ptr<UI::Label>& pointLab() const { return m_pointLab; }

private:
    void initSubview();
    std::shared_ptr<UI::Button> rowButton(const Gfx::Rect& frame);

    std::shared_ptr<UI::ImageView> m_taskImg;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Label> m_numLab;
    std::shared_ptr<UI::Label> m_subtitleLab;
    std::shared_ptr<UI::Label> m_pointTipLab;
    std::shared_ptr<UI::ImageView> m_pointImg;
    std::shared_ptr<UI::Label> m_pointLab;
    std::shared_ptr<UI::Button> m_doingBtn;
    std::shared_ptr<UI::Button> m_finishBtn;
    std::shared_ptr<UI::ImageView> m_finishImg;
};
