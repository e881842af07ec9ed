#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Json.h"
#include "tasks/TaskPill.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}

// "任务中心": the user's points with a refresh button, the points shop, and six ways of earning
// points, each a row leading to its page. Rows 1 to 4 carry a red dot while there is something
// to do; the reservation row has a pill that claims, says done, or opens the reservation page.
// Each appearance asks for the task centre, the sign-in days and the user again.
class ZRTaskCenterVC : public BaseVC {
public:
    UI_OBJECT(ZRTaskCenterVC, BaseVC)

    static constexpr std::int64_t reservePillTag = 1002;
    static constexpr std::int32_t reserveTaskId = 204;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getTaskCenterData();
    void getSignData();
    void getUserInfo();
    void updateUI();
    // The refresh button: the next user reply that is not "no_login" confirms with a toast.
    void updatePoint();
    void to_BespeakTask();
    void to_pointShop();
    void to_SignInTask();
    void to_RookieTask();
    void to_DailyTask();
    void to_gameCommentTask();
    void to_gameQATask();

    // The replies of the three requests of an appearance.
    void taskCenterReply(const Fnd::Json& reply);
    void signReply(const Fnd::Json& reply);
    void userInfoReply(const Fnd::Json& reply);

    bool isShowUpdateTip() const { return m_isShowUpdateTip; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<UI::Label>& pointLabel() const { return m_pointLabel; }
    const std::shared_ptr<UI::Button>& refreshButton() const { return m_refreshButton; }
    const std::shared_ptr<UI::Button>& shopButton() const { return m_shopButton; }
    // Rows 1 to 6 as `row(0)` to `row(5)`; red dots of rows 1 to 4.
    const std::shared_ptr<UI::Button>& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<UI::View>& redPoint(int index) const { return m_redPoints[static_cast<std::size_t>(index)]; }
    const std::shared_ptr<UI::Label>& reserveDescription() const { return m_label4_2; }
    const TaskPill& reservePill() const { return m_pill_4; }

private:
    void initSubview();
    void addBgImg();
    void addContentView1();
    void addPointBar();
    void addShopButton();
    void addRows();
    void claimReserveTask();

    std::string m_newbie_task_status { "0" };
    std::string m_daily_task_status { "0" };
    std::string m_daily_task_reserver_status { "0" };
    bool m_isShowUpdateTip { false };

    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::View> m_contentView1;
    std::shared_ptr<UI::Label> m_pointLabel;
    std::shared_ptr<UI::Button> m_refreshButton;
    std::shared_ptr<UI::Button> m_shopButton;
    std::array<std::shared_ptr<UI::Button>, 6> m_rows;
    std::array<std::shared_ptr<UI::View>, 4> m_redPoints;
    std::shared_ptr<UI::Label> m_label4_2;
    TaskPill m_pill_4;
};
