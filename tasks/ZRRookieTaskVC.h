#pragma once

#include "tasks/TaskRowsPage.h"

#include <cstdint>
#include <memory>
#include <string>

class TaskSheet;

// The rookie task page "新手任务": at most five task cards; a longer list leaves the scroll
// height as it was. An unfinished task 1 to 3 opens the personal information page; 4 and 5
// slide up the sheet about BT games or about discount games and report the task as done, whose
// "ok" reloads the list under the open sheet. The list is asked for each time the page is about
// to appear; the sheets go as it disappears.
class ZRRookieTaskVC : public TaskRowsPage {
public:
    UI_OBJECT(ZRRookieTaskVC, TaskRowsPage)

    static constexpr double sheetDesignHeight = 503;

    ZRRookieTaskVC();
    ~ZRRookieTaskVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getList() override { getNoviceTask(); }
    void getNoviceTask();
    void finishKnowAppTask(std::int32_t tid);
    void addBtTipView();
    void backBtTipView();
    void addZkTipView();
    void backZkTipView();
    // Pops, whatever the back flag.
    void back() override;

    // The BT-game and discount-game sheets; null until first shown.
    const TaskSheet* btSheet() const { return m_btSheet.get(); }
    const TaskSheet* zkSheet() const { return m_zkSheet.get(); }

protected:
    std::size_t maxRows() const override { return 5; }
    bool keepsHeightPastMaxRows() const override { return true; }
    double nameWidth(std::size_t index, const TaskModel& task) const override;
    double nameFontSize(std::size_t index) const override;
    void doTask(const TaskModel& task) override;

private:
    // The frame both sheets share: the title with its underline, the divider and the close
    // button; returns the divider's bottom.
    double buildSheetTop(TaskSheet& sheet, const std::string& title);
    std::unique_ptr<TaskSheet> makeSheet(void (ZRRookieTaskVC::*close)());

    std::unique_ptr<TaskSheet> m_btSheet;
    std::unique_ptr<TaskSheet> m_zkSheet;
};
