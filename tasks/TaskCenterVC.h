#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

class ActView;
class LevelView;

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class TableView;
class View;
}

// The older task centre: two pages side by side, "赚金" (the user header and the task rows)
// and "活动" (the activity list), switched by the title tabs or by swiping.
//
// Set-up builds the activity list only; the task body comes from initSubview, then
// getTaskCenterData and getUserInfo. The task rows are the limited-time row (while there are
// trials), the trial rows, then the sign-in, daily recharge and novice rows; a reload lists
// the fixed rows once, whatever the reply before it.
class TaskCenterVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TaskCenterVC, BaseVC)

    static constexpr double headerHeight = 380;

    void viewDidLoad() override;

    void initSubview();
    void addHeadView();
    void getTaskCenterData();
    void getUserInfo();
    void setViewData();
    std::shared_ptr<UI::Button> createBtn(const std::string& image, const std::string& title, const std::string& subTitle);

    void to_task();
    void to_act();
    void to_help();
    void bgClick();
    void to_homepage();
    void to_vitRecord();
    void to_pointDetail();
    void to_shop();
    void to_inivite();
    void to_gameCommunity();
    void to_gameQuestion();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;

    // The rows, each a dictionary; the fixed ones carry "taskId".
    std::vector<Fnd::Json> taskAry;
    Fnd::Json dict1;
    Fnd::Json dict2;
    Fnd::Json dict3;
    Fnd::Json dict7;
    // The header illustration of the last reply; missing when it gave none.
    Fnd::Json bgDict;

    std::shared_ptr<UI::ImageView> tipImg;
    std::shared_ptr<UI::TableView> taskTable;
    std::shared_ptr<ActView> actView;
    std::shared_ptr<UI::ImageView> bgImg;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::Label> vitLab;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Label> inviteLab1;
    std::shared_ptr<UI::Label> inviteLab2;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::Button> taskBtn;
    std::shared_ptr<UI::Button> actBtn;
    std::shared_ptr<UI::View> line;

    // The tip last opened, until it closes.
    std::shared_ptr<UI::View> shownTip() const { return m_shownTip.lock(); }

private:
    void handleTaskCenter(const Fnd::Json& reply);
    void handleUserInfo(const Fnd::Json& reply);
    void selectTab(bool task);
    void showTip(const std::vector<std::string>& lines, std::function<void()> ok);
    void push(const std::shared_ptr<UI::ViewController>& screen);
    // An activity list whose rows open their pages.
    std::shared_ptr<ActView> makeActView(const Gfx::Rect& frame);
    double pageHeight() const;

    std::shared_ptr<UI::View> m_headView;
    std::weak_ptr<UI::View> m_shownTip;
};
