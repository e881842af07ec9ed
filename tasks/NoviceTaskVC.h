#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/ScrollView.h"
#include "tasks/EveryTaskViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class NavView;
class TaskModel;
class TaskPointView;

// The older novice task page "新手任务": a see-through bar over the points header and a white
// panel with a row per task, built from the first list that has tasks and then only refilled
// in place (a longer list leaves its extra tasks without a row, a shorter one leaves the last
// rows showing their old tasks). A row claims a finished task, pushes the personal information
// page for tasks 1 to 3, and shows the guide pop-up for any other. The list is asked for on
// every appearance, pull-down, claim, guide report and login.
class NoviceTaskVC : public BaseVC, public EveryTaskViewDelegate, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(NoviceTaskVC, BaseVC)

    static constexpr std::int64_t firstRowTag = 100;

    NoviceTaskVC();
    ~NoviceTaskVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getNoviceTask();
    void getIntegral();
    void initSubview();
    void initBarManager();
    void addHeadView();
    // Builds the panel and its rows from the current list.
    void addTaskView();
    // Shows the guide pop-up of task `tid` over the navigation controller's view.
    void addTaskView(std::int32_t tid);
    void to_personInfo();
    void EveryTaskView_getTask(const std::shared_ptr<TaskModel>& task, std::int64_t viewTag) override;
    void loginSuccess() override { getNoviceTask(); }
    void loginFail() override;
    void scrollViewDidScroll(UI::ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<TaskModel>>& taskAry() const { return m_taskAry; }
    const std::shared_ptr<TaskPointView>& headView() const { return m_headView; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<NavView>& navView() const { return m_navView; }
    const std::shared_ptr<UI::View>& taskView() const { return m_taskView; }

private:
    void showPoints(const Fnd::Str& points);

    std::shared_ptr<TaskPointView> m_headView;
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<NavView> m_navView;
    std::shared_ptr<UI::View> m_taskView;
    std::vector<std::shared_ptr<TaskModel>> m_taskAry;
};
