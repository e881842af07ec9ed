#pragma once

#include "api/transport/HTTP.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace UI {
class Button;
class ImageView;
class ScrollView;
class View;
}

// The task centre and the daily sign-in page: a grey scroll view under the bar, a header
// picture at its top and a white card over it. Both keep the rookie and daily summaries of the
// task centre, ask for the sign-in days, and open the points shop and the rookie and daily
// task pages.
class TaskPointsPage : public BaseVC {
public:
    UI_OBJECT_IDENTITY(TaskPointsPage, BaseVC)

    // "community_task_center"; its reply goes to `taskCenterReply`. "no_login" does nothing here.
    void getTaskCenterData();
    // "community_sign_page"; its reply goes to `signReply`. "no_login" opens the login screen.
    void getSignData();
    // An "ok" reply keeps each summary that is a status, reads the rest (`readTaskCentre`) and
    // redraws (`updateUI`); another state toasts its "msg".
    void taskCenterReply(const Fnd::Json& reply);
    virtual void signReply(const Fnd::Json& reply) = 0;
    // Redraws what the summaries style.
    virtual void updateUI() = 0;
    void to_pointShop();
    void to_RookieTask();
    void to_DailyTask();

    const std::string& newbieTaskStatus() const { return m_newbie_task_status; }
    const std::string& dailyTaskStatus() const { return m_daily_task_status; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<UI::View>& contentView() const { return m_contentView1; }
    const std::shared_ptr<UI::Button>& shopButton() const { return m_shopButton; }

protected:
    using Request = std::function<void(HTTP::Success, HTTP::Login, HTTP::Failure)>;

    // The title, both summaries "0", the scroll view under the bar and the header picture,
    // as wide as the screen and `headerHeight` high.
    void buildPage(const Fnd::Str& title, const char* headerPicture, double headerHeight);
    // The white card (corner radius 8) over the header.
    void addCard(const Gfx::Rect& frame);
    // The points-shop title (bold 14, white, centred) at `titleFrame` in `pill`, and the clear
    // button at `buttonFrame` in `host` that opens the shop.
    void addShopEntry(UI::View& pill, const Gfx::Rect& titleFrame, UI::View& host, const Gfx::Rect& buttonFrame);
    // A reply handler that hands the reply to `handler` while the page lives.
    template<class Page>
    HTTP::Success onReply(void (Page::*handler)(const Fnd::Json& reply))
    {
        std::weak_ptr<Page> weak = sharedAs<Page>();
        return [weak, handler](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                ((*self).*handler)(reply);
        };
    }
    // A "no_login" handler that opens the login screen while the page lives.
    HTTP::Login onNoLogin();
    // Sends a task action: an "ok" reply goes to `done` while the page lives, another state
    // toasts its "msg", "no_login" opens the login screen.
    void sendTaskAction(const Request& send, HTTP::Success done);
    // What an "ok" task-centre reply says besides the two summaries.
    virtual void readTaskCentre(const Fnd::Json& data) { (void)data; }

    std::string m_newbie_task_status { "0" };
    std::string m_daily_task_status { "0" };
    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::View> m_contentView1;
    std::shared_ptr<UI::Button> m_shopButton;

private:
    void push(const std::shared_ptr<UI::ViewController>& page);
};
