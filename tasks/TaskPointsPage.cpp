/*
 * Lays out the parts that derived pages share, and routes task requests and their replies back to
 * the page. `buildPage` has to run before `addCard`, because the card goes into the scroll view
 * made there. The reply handlers hold the page weakly, so a reply that comes after the page is
 * gone does nothing. An "ok" task-centre reply updates the two status strings first, then runs
 * `readTaskCentre` and last `updateUI`, so the redraw sees the new values.
 */
#include "tasks/TaskPointsPage.h"

#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/lists/TaskReplies.h"
#include "tasks/ZRDailyTaskVC.h"
#include "tasks/ZRRookieTaskVC.h"
#include "welfare/PointShopVC.h"

#include <utility>

void TaskPointsPage::buildPage(const Fnd::Str& title, const char* headerPicture, double headerHeight)
{
    setTitle(title);
    m_newbie_task_status = "0";
    m_daily_task_status = "0";
    auto& screen = UI::Screen::main();
    // The bar takes 44 below the status bar, and the scroll view gets the rest. With a status bar
    // of 20 on a screen 667 high, it starts at 64 and is 603 high.
    const double top = screen.statusBarHeight() + 44;
    m_mainScroll = UI::ScrollView::make({ 0, top, screen.width(), screen.height() - top });
    m_mainScroll->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    view()->addSubview(m_mainScroll);
    m_bgImg = UI::ImageView::make(Gfx::Rect { 0, 0, screen.width(), headerHeight });
    m_bgImg->setImage(UI::Image::named(headerPicture));
    m_bgImg->setUserInteractionEnabled(true);
    m_mainScroll->addSubview(m_bgImg);
}

void TaskPointsPage::addCard(const Gfx::Rect& frame)
{
    m_contentView1 = UI::View::make(frame);
    m_contentView1->setBackgroundColor(Gfx::Color::whiteColor());
    m_contentView1->layer().setCornerRadius(8);
    // Clipping cuts whatever a page puts in the card to the rounded corners.
    m_contentView1->setClipsToBounds(true);
    m_mainScroll->addSubview(m_contentView1);
}

// The title and the button can have different parents, so each frame is in the coordinates of its
// own parent.
void TaskPointsPage::addShopEntry(UI::View& pill, const Gfx::Rect& titleFrame, UI::View& host, const Gfx::Rect& buttonFrame)
{
    auto title = UI::Label::make(titleFrame);
    title->setText(Fnd::Str(textAt(LanguageManage::shared().userCenterTextData, 6)));
    title->setFont(Gfx::Font::boldSystem(14));
    title->setTextColor(Gfx::Color::whiteColor());
    title->setTextAlignment(Gfx::TextAlignment::Center);
    pill.addSubview(title);
    // The page keeps the button, so an action that held the page strongly would keep both alive
    // for good.
    std::weak_ptr<TaskPointsPage> weak = sharedAs<TaskPointsPage>();
    m_shopButton = EditionParts::button(buttonFrame, weak, [weak] {
        if (auto self = weak.lock())
            self->to_pointShop();
    });
    m_shopButton->setBackgroundColor(Gfx::Color::clear());
    host.addSubview(m_shopButton);
}

void TaskPointsPage::getTaskCenterData()
{
    TaskApi::getTaskCenterData(onReply(&TaskPointsPage::taskCenterReply), [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void TaskPointsPage::taskCenterReply(const Fnd::Json& reply)
{
    const Fnd::Json* okData = TaskReplies::okData(reply);
    if (!okData)
        return;
    const Fnd::Json& data = *okData;
    // The present status is passed as the fallback, so a reply without a usable value does not
    // reset it to "0".
    m_newbie_task_status = TaskReplies::statusOr(data["newbie_task_status"], m_newbie_task_status);
    m_daily_task_status = TaskReplies::statusOr(data["daily_task_status"], m_daily_task_status);
    readTaskCentre(data);
    updateUI();
}

void TaskPointsPage::getSignData()
{
    TaskApi::getSignTaskData(onReply(&TaskPointsPage::signReply), onNoLogin(), [](const HTTPError&) { });
}

HTTP::Login TaskPointsPage::onNoLogin()
{
    std::weak_ptr<TaskPointsPage> weak = sharedAs<TaskPointsPage>();
    return [weak](Fnd::Json&&) {
        if (auto self = weak.lock())
            self->to_login();
    };
}

void TaskPointsPage::sendTaskAction(const Request& send, HTTP::Success done)
{
    std::weak_ptr<TaskPointsPage> weak = sharedAs<TaskPointsPage>();
    // The check takes no strong reference to the page, so a `done` that uses the page has to lock
    // its own weak pointer.
    auto checked = [weak, done = std::move(done)](Fnd::Json&& reply) {
        if (weak.expired())
            return;
        if (TaskReplies::isOk(reply))
            done(std::move(reply));
        else
            TaskReplies::toastMsg(reply);
    };
    send(std::move(checked), onNoLogin(), [](const HTTPError&) { });
}

void TaskPointsPage::to_pointShop() { push(PointShopVC::make()); }

void TaskPointsPage::to_RookieTask() { push(ZRRookieTaskVC::make()); }

void TaskPointsPage::to_DailyTask() { push(ZRDailyTaskVC::make()); }

void TaskPointsPage::push(const std::shared_ptr<UI::ViewController>& page)
{
    // A page outside a navigation controller opens nothing.
    if (auto navigation = navigationController())
        navigation->pushViewController(page, true);
}
