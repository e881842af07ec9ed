#pragma once

#include "platform/foundation/Json.h"
#include "screenparts/lists/TaskPill.h"
#include "tasks/TaskPointsPage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class Button;
class Label;
class View;
}

// "任务中心": the user's points with a refresh button, the points shop, and six ways of earning
// points, each a row leading to its page. Rows 1 to 4 carry a red dot while there is something
// to do; the reservation row has a pill that claims, says done, or opens the reservation page.
// Each appearance asks for the task centre, the sign-in days and the user again.
class ZRTaskCenterVC : public TaskPointsPage {
public:
    UI_OBJECT(ZRTaskCenterVC, TaskPointsPage)

    static constexpr std::int64_t reservePillTag = 1002;
    static constexpr std::int32_t reserveTaskId = 204;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getUserInfo();
    void updateUI() override;
    // The refresh button: the next user reply that is not "no_login" confirms with a toast.
    void updatePoint();
    void to_BespeakTask();
    void to_SignInTask();
    void to_gameCommentTask();
    void to_gameQATask();

    // The replies of the three requests of an appearance (`taskCenterReply` is the base's).
    void signReply(const Fnd::Json& reply) override;
    void userInfoReply(const Fnd::Json& reply);

    bool isShowUpdateTip() const { return m_isShowUpdateTip; }
    const std::shared_ptr<UI::Label>& pointLabel() const { return m_pointLabel; }
    const std::shared_ptr<UI::Button>& refreshButton() const { return m_refreshButton; }
    // Rows 1 to 6 as `row(0)` to `row(5)`; red dots of rows 1 to 4.
    const std::shared_ptr<UI::Button>& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<UI::View>& redPoint(int index) const { return m_redPoints[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<UI::Label>& reserveDescription() const { return m_label4_2; }
    const TaskPill& reservePill() const { return m_pill_4; }

private:
    void initSubview();
    void addContentView1();
    void addPointBar();
    void addShopButton();
    void addRows();
    void readTaskCentre(const Fnd::Json& data) override;
    void claimReserveTask();
    void reserveClaimed(const Fnd::Json& reply);

    std::string m_daily_task_reserver_status { "0" };
    bool m_isShowUpdateTip { false };

    std::shared_ptr<UI::Label> m_pointLabel;
    std::shared_ptr<UI::Button> m_refreshButton;
    std::array<std::shared_ptr<UI::Button>, 6> m_rows;
    std::array<std::shared_ptr<UI::View>, 4> m_redPoints;
    std::shared_ptr<UI::Label> m_label4_2;
    TaskPill m_pill_4;
};
