/*
 * Runs a page whose list and points balance come from two separate requests. getNoviceTask() shows
 * the stored balance, asks for the tasks and either builds the panel or refills its rows, which it
 * finds again by tag; getIntegral() replaces the balance with the one in its reply. Row taps come
 * back through EveryTaskView_getTask(), which claims, opens a page or shows a guide, and a
 * successful claim or guide report loads the list again. Callbacks hold the page weakly, so a late
 * reply does not keep a closed page alive.
 */
#include "tasks/NoviceTaskVC.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/TaskApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "tasks/EveryTaskView.h"
#include "tasks/NoviceTaskView.h"
#include "screenparts/lists/TaskList.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskPointView.h"
#include "tasks/TaskPrize.h"
#include "screenparts/lists/TaskReplies.h"
#include "usercenter/PersonInfoVC.h"
#include "welfare/PointShopVC.h"

#include <algorithm>
#include <string>

// The older task centre opens it by name.
UI_REGISTER_CLASS(NoviceTaskVC)

namespace {

std::string noviceText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

// A balance that is not a whole number reads 0.
std::string wholePoints(const Fnd::Json& value)
{
    // Accepts an optional minus followed by digits only: "120" and "-5" pass, while "12.5", "-"
    // and an empty text give "0". The size check is needed because all_of is true for an empty
    // range.
    const std::string text = ToolClass::dataChangeString(value);
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    const bool whole = text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    return whole ? text : "0";
}

}

NoviceTaskVC::NoviceTaskVC() = default;
NoviceTaskVC::~NoviceTaskVC() = default;

void NoviceTaskVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    m_taskAry.clear();
    // The scroll view goes in first, so that the bar added by initBarManager() lies over it.
    initSubview();
    initBarManager();
}

void NoviceTaskVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The page draws its own bar, m_navView, in place of the navigation controller's.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    getNoviceTask();
}

void NoviceTaskVC::initSubview()
{
    m_mainScroll = UI::ScrollView::make(view()->bounds());
    m_mainScroll->setDelegate(std::static_pointer_cast<UI::ScrollViewDelegate>(sharedAs<NoviceTaskVC>()));
    view()->addSubview(m_mainScroll);
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    // The page owns the scroll view and, through it, this block, hence the weak capture.
    m_mainScroll->setRefreshHeader(UI::RefreshHeader::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->getNoviceTask();
        // The refresh header is released as soon as the request has been made; it does not wait
        // for the reply.
        self->m_mainScroll->refreshHeader()->endRefreshing();
    }));
    addHeadView();
}

void NoviceTaskVC::initBarManager()
{
    auto& screen = UI::Screen::main();
    // The bar reaches under the status bar: with a status bar of 20 it is 64 high.
    m_navView = NavView::make(Gfx::Rect { 0, 0, screen.width(), screen.statusBarHeight() + 44 });
    m_navView->setBackgroundColor(Gfx::Color::white(1, 0));
    // scrollViewDidScroll() measures the scroll offset against this value to choose the title's
    // colour.
    m_navView->limitHeight = 150;
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    m_navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    m_navView->shareBtn()->setHidden(true);
    m_navView->downBtn()->setHidden(true);
    m_navView->titleLab()->setHidden(false);
    m_navView->titleLab()->setTextColor(Gfx::Color::whiteColor());
    m_navView->setTitle(Fnd::Str(noviceText(110)));
    view()->addSubview(m_navView);
}

void NoviceTaskVC::addHeadView()
{
    const double W = UI::Screen::main().width();
    // The height follows the width at 827 to 1125, plus 25: a 375-point screen gives about 300.7.
    // addTaskView() places the panel from this frame, so the header must exist before any list
    // arrives.
    m_headView = TaskPointView::make(Gfx::Rect { 0, 0, W, W * 827 / 1125 + 25 });
    m_mainScroll->addSubview(m_headView);
    m_headView->setColor(Gfx::Color::rgb(0x8CAFFF));
    m_headView->bgImg->setImage(UI::Image::named("qoa_task_bg2"));
    m_headView->taskBgView->setBackgroundColor(Gfx::Color::rgb(0x23B1D9, 0.54));
    m_headView->taskImg->setImage(UI::Image::named("qoa_task_logo2"));
    m_headView->taskLab->setText(Fnd::Str(noviceText(110)));
    m_headView->pointLab->setTextColor(Gfx::Color::rgb(0x198FFF));
    m_headView->refreshBtn->setImage(UI::Image::named("qoa_task_fresh2"));
    m_headView->shopBtn->setTitleColor(Gfx::Color::rgb(0x198FFF));
    m_headView->shopImg->setImage(UI::Image::named("qoa_task_shop1"));
    m_headView->desLab->setText(Fnd::Str("通过新手任务，快速玩转Zentho游戏APP"));
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    m_headView->refreshClick = [weak] {
        if (auto self = weak.lock())
            self->getIntegral();
    };
    m_headView->shopClick = [weak] {
        auto self = weak.lock();
        if (auto navigation = self ? self->navigationController() : nullptr)
            navigation->pushViewController(PointShopVC::make(), true);
    };
}

void NoviceTaskVC::showPoints(const Fnd::Str& points)
{
    m_headView->pointLab->setText(points);
    m_headView->setPoint(points);
}

// Loads the list, and is also the way to refresh it. The balance shown first comes from the stored
// user, or is 0 without one, so it may be older than what getIntegral() has put there.
void NoviceTaskVC::getNoviceTask()
{
    auto user = TempData::getuserdata();
    showPoints(Fnd::Str(std::to_string(user ? user->integral : 0)));
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    TaskApi::getNewUserTaskData(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // When refill() refuses the reply, its message is shown and the rows stay as they are.
            if (!TaskList::refill(reply, self->m_taskAry)) {
                TaskReplies::toastMsg(reply);
                return;
            }
            // An empty first list leaves m_taskView null, so a later list that has tasks can still
            // build the panel.
            if (!self->m_taskView && !self->m_taskAry.empty()) {
                self->addTaskView();
                return;
            }
            // The rows of the first list stay; each shows the task now at its place, if any.
            for (std::size_t index = 0; index < self->m_taskAry.size(); ++index) {
                // Tags run from firstRowTag in list order, so index 2 looks for tag 102. The cast
                // skips a task that has no row, and also a view of another type with that tag.
                auto row = std::dynamic_pointer_cast<EveryTaskView>(self->view()->viewWithTag(firstRowTag + static_cast<std::int64_t>(index)));
                if (row)
                    row->setTaskModel(self->m_taskAry[index]);
            }
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Asks for the current balance alone; the task rows are not touched. A refused reply shows its
// message and leaves the shown points in place.
void NoviceTaskVC::getIntegral()
{
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    TaskApi::refreshRestOfPoint(
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!TaskReplies::isOk(reply)) {
                TaskReplies::toastMsg(reply);
                return;
            }
            // A "data" of another shape leaves the balance as it was.
            if (reply["data"].isObject())
                self->showPoints(Fnd::Str(wholePoints(reply["data"]["integral"])));
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

// Must run once and with a non-empty list, which getNoviceTask() checks; a second run would lay
// another panel over the first.
void NoviceTaskVC::addTaskView()
{
    const double W = UI::Screen::main().width();
    const auto count = static_cast<double>(m_taskAry.size());
    // Each row takes 110 plus a 5-point separator, and the last has no separator: three tasks give
    // 115 * 3 - 5 = 340, with rows at 0, 115 and 230.
    m_taskView = UI::View::make({ 15, m_headView->frame().maxY() + 10, W - 30, 115 * count - 5 });
    m_taskView->setBackgroundColor(Gfx::Color::whiteColor());
    m_taskView->layer().setCornerRadius(5);
    m_taskView->layer().setShadowColor(Gfx::Color::rgb(0x8CAFFF));
    m_taskView->layer().setShadowOffset({ 0, 0 });
    m_taskView->layer().setShadowOpacity(0.2);
    m_taskView->layer().setShadowRadius(3);
    m_mainScroll->addSubview(m_taskView);
    for (std::size_t index = 0; index < m_taskAry.size(); ++index) {
        auto row = EveryTaskView::make(Gfx::Rect { 0, 115 * static_cast<double>(index), W - 30, 110 });
        // getNoviceTask() finds the row again by this tag, so both must count from firstRowTag.
        row->setTag(firstRowTag + static_cast<std::int64_t>(index));
        row->delegate = std::static_pointer_cast<EveryTaskViewDelegate>(sharedAs<NoviceTaskVC>());
        row->setTaskModel(m_taskAry[index]);
        m_taskView->addSubview(row);
        if (index + 1 < m_taskAry.size()) {
            auto separator = UI::View::make({ 10, row->frame().maxY(), W - 50, 5 });
            separator->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
            m_taskView->addSubview(separator);
        }
    }
    // The extra 20 is the 10-point gap between header and panel and another 10 below the panel.
    m_mainScroll->setContentSize({ W, m_headView->frame().height() + m_taskView->frame().height() + 20 });
}

// Decides what a row's button does. A missing task is ignored, and without a stored user the tap
// leads to login before anything is claimed or opened.
void NoviceTaskVC::EveryTaskView_getTask(const std::shared_ptr<TaskModel>& task, std::int64_t)
{
    if (!task)
        return;
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    // Any status but 0 goes to the claim; with 0 the task is still to be done, so the code below
    // leads to where that happens.
    if (task->task_status != 0) {
        std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
        TaskPrize::claim(
            *task,
            [weak] {
                // The stored user is refreshed even if the page has gone by now. For a living
                // page, getNoviceTask() first shows the stored balance and getIntegral()'s reply
                // then replaces it.
                UserHelper::getUserInfo();
                if (auto self = weak.lock()) {
                    self->getNoviceTask();
                    self->getIntegral();
                }
            },
            [weak] {
                if (auto self = weak.lock())
                    self->to_login();
            });
        return;
    }
    // Only tasks 1, 2 and 3 open the personal information page; 0, 4 or a higher number gets the
    // guide.
    if (task->tid >= 1 && task->tid <= 3)
        to_personInfo();
    else
        addTaskView(task->tid);
}

void NoviceTaskVC::to_personInfo()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(PersonInfoVC::make(), true);
}

void NoviceTaskVC::addTaskView(std::int32_t tid)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Sized to and added on the navigation controller's view, so the pop-up also covers this
    // page's own bar. Without a navigation controller nothing is shown.
    auto guide = NoviceTaskView::initWithFrame(navigation->view()->bounds(), tid);
    std::weak_ptr<NoviceTaskVC> weak = sharedAs<NoviceTaskVC>();
    // Called when the guide's report is accepted, which can be before the user closes the pop-up.
    guide->setFinishTask([weak] {
        if (auto self = weak.lock())
            self->getNoviceTask();
    });
    navigation->view()->addSubview(guide);
}

// A failed login leaves this page, returning to the one before it.
void NoviceTaskVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// Fades the bar with the scroll offset. The title is set after setNavAlpha() so that it stays
// visible: with a limit of 150 it turns dark past an offset of about 45, so 30 gives white and 60
// gives dark grey.
void NoviceTaskVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    const double offset = scrollView.contentOffset().y;
    m_navView->setNavAlpha(offset);
    m_navView->titleLab()->setHidden(false);
    m_navView->titleLab()->setTextColor(Gfx::Color::rgb(offset / m_navView->limitHeight > 0.3 ? 0x333333 : 0xFFFFFF));
}
