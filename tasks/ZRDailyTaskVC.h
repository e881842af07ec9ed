#pragma once

#include "platform/foundation/Str.h"
#include "tasks/TaskRowsPage.h"

#include <memory>

class TaskSheet;

namespace UI {
class Label;
}

// The daily task page "每日任务": at most three task cards. An unfinished task 201 to 203 slides
// up the tip sheet with its description. The list is asked for at load and each time the page
// is about to appear (twice on its first display); the sheet goes as it disappears.
class ZRDailyTaskVC : public TaskRowsPage {
public:
    UI_OBJECT(ZRDailyTaskVC, TaskRowsPage)

    ZRDailyTaskVC();
    ~ZRDailyTaskVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getList() override { getDailyTask(); }
    void getDailyTask();
    void addTipView(const Fnd::Str& text);
    void backTipView();
    // Pops, whatever the back flag.
    void back() override;

    // The tip sheet; null until first shown.
    const TaskSheet* tipSheet() const { return m_tipSheet.get(); }
    const std::shared_ptr<UI::Label>& tipContent() const { return m_tipContent; }

protected:
    std::size_t maxRows() const override { return 3; }
    void doTask(const TaskModel& task) override;

private:
    std::unique_ptr<TaskSheet> m_tipSheet;
    std::shared_ptr<UI::Label> m_tipContent;
};
