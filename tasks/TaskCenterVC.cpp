/*
 * Runs the task centre: a list mixing trials from the server with fixed rows, a header with the
 * user's name, level and points, and a second tab of activities. handleTaskCenter puts the
 * server's rows into taskAry and updates the states of dict1 to dict3; setViewData then appends
 * those three and reloads the table, so the states must be set before it runs. A row's taskId
 * decides its cell, height and tap target alike, and 0 means a trial. Actions that need a user
 * look it up in TempData and go to the login when there is none.
 */
#include "tasks/TaskCenterVC.h"

#include "screenparts/session/UserHelper.h"
#include "kernel/models/ActModel.h"
#include "screenparts/activities/ActView.h"
#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/LevelView.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageVC.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/tips/QJTipView.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Image.h"
#include "payment/OrderVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tasks/NoviceTaskVC.h"
#include "tasks/SignTaskVC.h"
#include "tasks/TaskCenterCell.h"
#include "screenparts/lists/TaskCenterCell1.h"
#include "screenparts/lists/TaskReplies.h"
#include "tasks/VitlityValueRecordVC.h"
#include "trial/TrailPlayDetailVC.h"
#include "trial/TrailPlayVC.h"
#include "kernel/models/TrialModel.h"
#include "usercenter/MyInfoCenterVC.h"
#include "welfare/PointShopVC.h"

#include <cmath>

UI_REGISTER_CLASS(TaskCenterVC)

namespace {

// The values are strings: TaskCenterCell compares the state as text, while taskIdOf reads the id
// as a number.
Fnd::Json taskRow(const char* img, const std::string& title, const char* des, const char* state, const char* taskId)
{
    return Fnd::Json::object({ { "img", img }, { "title", title }, { "des", des }, { "state", state }, { "taskId", taskId } });
}

// "1" for the status 1, "0" for anything else.
const char* doneState(const Fnd::Json& status) { return status.intValue() == 1 ? "1" : "0"; }

// Trial rows are recognised by the id 0; the table methods below depend on it.
std::int32_t taskIdOf(const Fnd::Json& row) { return row["taskId"].intValue(); }

// Id 7 is not among them: that row comes and goes with the reply, so handleTaskCenter adds it and
// setViewData must leave it in place.
bool isFixedRow(const Fnd::Json& row)
{
    const std::int32_t id = taskIdOf(row);
    return id == 1 || id == 2 || id == 3;
}

}

void TaskCenterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(427)));
    taskAry.clear();
    // The fourth argument is the state: "0" for the first three until a reply says otherwise,
    // while "2" gives the limited-time row the join badge.
    dict1 = taskRow("qj_task_qd", "每日签到", "签到领积分，连续签到积分翻倍哦~", "0", "1");
    dict2 = taskRow("qj_task_day", "每日充值", "每日充值领积分，任意金额哦～ ", "0", "2");
    dict3 = taskRow("qj_task_new", DetailTexts::userCenter(110), "1分钟教学，轻松领积分！", "0", "3");
    dict7 = taskRow("qj_task_limit", "限时任务", "试玩赚积分，海量等你拿！", "2", "7");

    actView = makeActView({ 0, UI::Screen::main().statusBarHeight() + 44, UI::Screen::main().width(), pageHeight() });
    view()->addSubview(actView);
}

// Serves both viewDidLoad and to_act. The tap closure holds the page weakly because the page owns
// the list.
std::shared_ptr<ActView> TaskCenterVC::makeActView(const Gfx::Rect& frame)
{
    auto list = ActView::make(frame);
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    list->setActClick([weak](const std::shared_ptr<ActModel>& act) {
        if (auto self = weak.lock()) {
            auto web = QJWebVC::make();
            web->webURL = act->url;
            self->push(web);
        }
    });
    return list;
}

double TaskCenterVC::pageHeight() const
{
    const double status = UI::Screen::main().statusBarHeight();
    // A status bar over 20 takes 83 off instead of 49. A screen of 812 with a bar of 44 gives 812
    // - 44 - 44 - 83 = 641, one of 667 with 20 gives 554.
    return UI::Screen::main().height() - status - 44 - (status > 20 ? 83 : 49);
}

void TaskCenterVC::push(const std::shared_ptr<UI::ViewController>& screen)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void TaskCenterVC::getTaskCenterData()
{
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    // A demand to log in and a transport error are both ignored here, so the page keeps its rows.
    TaskApi::getTaskCenterData(
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleTaskCenter(reply);
        },
        [](const Fnd::Json&) {}, [](const HTTPError&) {});
}

void TaskCenterVC::handleTaskCenter(const Fnd::Json& reply)
{
    if (!TaskReplies::isOk(reply)) {
        TaskReplies::toastMsg(reply);
        // A refused reply still gets the fixed rows on screen; taskAry keeps the trials of the
        // last good one.
        setViewData();
        return;
    }
    const Fnd::Json& data = reply["data"];
    // A reply of the wrong shape leaves the page as it was.
    if (!data.isObject())
        return;
    taskAry.clear();
    // The limited-time row is put ahead of the trials, and only for a trial_count other than 0.
    if (data["trial_count"].intValue() != 0)
        taskAry.push_back(dict7);
    const Fnd::Json& trials = data["trial_list"];
    if (trials.isArray())
        for (std::size_t i = 0; i < trials.size(); ++i)
            taskAry.push_back(trials[i]);
    dict1.set("state", doneState(data["sign_status"]));
    dict2.set("state", doneState(data["today_pay_status"]));
    dict3.set("state", doneState(data["newbie_task_status"]));
    const Fnd::Json& illustration = data["center_illustration"];
    // Clearing bgDict makes setViewData fall back to the bundled picture when the reply has no
    // illustration.
    bgDict = illustration.isObject() ? illustration : Fnd::Json::missing();
    setViewData();
}

// Rebuilds what hangs on the user and the last reply. It can be run repeatedly, since it takes the
// fixed rows out before adding them again.
void TaskCenterVC::setViewData()
{
    // The fixed rows are listed once, whatever the reply before.
    std::erase_if(taskAry, isFixedRow);
    auto user = TempData::getuserdata();
    const double avatarRight = headImg->frame().maxX();
    if (user) {
        headImg->setImageWithURL(user->user_icon.utf8(), UI::Image::named("bt_head_color"));
        nameLab->setText(user->user_nickname);
        // The name label takes the text's own width up to this limit, plus 5 of slack, and the
        // level badge follows its right edge. On a screen of 375 the limit is 195: a measured 120
        // gives a label of 125, and a text at the limit gives 200.
        const double maxWidth = UI::Screen::main().width() - 180;
        const double textWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(user->user_nickname), Gfx::Font::boldSystem(16), maxWidth, 0, 0).width;
        nameLab->setFrame({ avatarRight + 10, 27.5, std::min(textWidth, maxWidth) + 5, 16 });
        levelView->setFrame({ nameLab->frame().maxX(), 22.5, 56.16, 26 });
        levelView->setHidden(false);
        levelView->setLevel(user->user_level);
        // Once the novice task is done it drops to the end of the fixed rows; until then it leads
        // them.
        if (dict3["state"].intValue() != 0)
            taskAry.insert(taskAry.end(), { dict1, dict2, dict3 });
        else
            taskAry.insert(taskAry.end(), { dict3, dict1, dict2 });
    } else {
        nameLab->setFrame({ avatarRight + 10, 27.5, 120, 16 });
        nameLab->setText(Fnd::Str(DetailTexts::userCenter(43)));
        headImg->setImage(UI::Image::named("bt_head"));
        levelView->setHidden(true);
        taskAry.insert(taskAry.end(), { dict3, dict1, dict2 });
    }
    if (bgDict.isObject()) {
        // The picture arrives later, so the closure holds the image view weakly and checks it
        // before use.
        std::weak_ptr<UI::ImageView> picture = bgImg;
        bgImg->setImageWithURL(ToolClass::dataChangeString(bgDict["illustration_pic"]), UI::Image::named("qj_task_bg"),
            [picture](UI::ImageView::ImagePtr image) {
                auto view = picture.lock();
                if (!view || !image || image->size().width <= 0)
                    return;
                const double width = UI::Screen::main().width();
                const Gfx::Rect frame = view->frame();
                // Keeps the place and fits the height to the ratio: an image of 750 by 400 on a
                // screen of 375 becomes 200 high.
                view->setFrame({ frame.x(), frame.y(), width, width * image->size().height / image->size().width });
            });
    } else {
        bgImg->setImage(UI::Image::named("qj_task_bg"));
    }
    taskTable->reloadData();
}

// Without a user the labels get their logged-out texts and no request is sent.
void TaskCenterVC::getUserInfo()
{
    if (!TempData::getuserdata()) {
        pointLab->setText(Fnd::Str("0"));
        vitLab->setText(Fnd::Str(DetailTexts::userCenter(507) + "：0"));
        inviteLab1->setText(Fnd::Str("分享好友"));
        inviteLab2->setText(Fnd::Str("一起来赚金"));
        return;
    }
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    UserApi::getUserInfo(
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->handleUserInfo(reply);
        },
        [](const Fnd::Json&) {}, [](const HTTPError&) {});
}

void TaskCenterVC::handleUserInfo(const Fnd::Json& reply)
{
    if (!TaskReplies::isOk(reply)) {
        // A refused reply drops the stored user, so later checks of getuserdata find none. A
        // transport error, by contrast, leaves the user in place.
        TempData::setuserdata(nullptr);
        return;
    }
    const Fnd::Json& data = reply["data"];
    auto user = TempData::getuserdata();
    // A reply of the wrong shape, or one after the session ended, leaves the page as it was.
    if (!data.isObject() || !user)
        return;
    // Updates the user first, since the labels below read from it and not from the reply.
    UserHelper::applyUserInfo(*user, data);
    TempData::setuserdata(user);
    pointLab->setText(Fnd::Str(std::to_string(user->integral)));
    levelView->setLevel(user->user_level);
    vitLab->setText(Fnd::Str(DetailTexts::userCenter(507) + "：" + std::to_string(user->act_num)));
    const bool invitation = TempData::getInvitationData() != 0;
    inviteLab1->setText(Fnd::Str(invitation ? "分享好友" : DetailTexts::userCenter(173)));
    inviteLab2->setText(Fnd::Str(invitation ? "一起来赚金" : "最高奖励1W积分"));
}

void TaskCenterVC::to_task() { selectTab(true); }

void TaskCenterVC::to_act()
{
    selectTab(false);
    // The list is made once; with it in place, a switch to this tab only moves the view.
    if (actView)
        return;
    const double width = UI::Screen::main().width();
    actView = makeActView({ width, 0, width, mainScroll->frame().height() });
    mainScroll->addSubview(actView);
}

void TaskCenterVC::selectTab(bool task)
{
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    UI::View::animate(0.25, [weak, task] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto& chosen = task ? self->taskBtn : self->actBtn;
        self->line->setFrame({ chosen->frame().x() + 15, 34, 20, 6 });
        // The chosen title goes to bold 24 and the other back to 20, so both must be set on each
        // switch.
        chosen->titleLabel()->setFont(Gfx::Font::boldSystem(24));
        (task ? self->actBtn : self->taskBtn)->titleLabel()->setFont(Gfx::Font::system(20));
    });
    mainScroll->setContentOffset({ task ? 0.0 : UI::Screen::main().width(), 0 }, true);
}

void TaskCenterVC::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    if (&scrollView != mainScroll.get())
        return;
    // An offset of 375 on a screen of 375 gives page 1. Going through to_task or to_act keeps the
    // tab titles in step after a swipe.
    const int page = static_cast<int>(std::floor(scrollView.contentOffset().x / UI::Screen::main().width()));
    if (page == 0)
        to_task();
    else if (page == 1)
        to_act();
}

void TaskCenterVC::to_help()
{
    Fnd::UserDefaults::standard().setString("taskTip", Fnd::Str("yes"));
    if (tipImg)
        tipImg->removeFromSuperview();
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/integral")));
    push(web);
}

void TaskCenterVC::bgClick()
{
    JumpToAppointVC::jumpToAppointVC(bgDict["page_type"].str(), bgDict["param"], Fnd::Str(""));
}

void TaskCenterVC::to_homepage()
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    push(UserHomepageVC::make());
}

void TaskCenterVC::to_vitRecord()
{
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    push(VitlityValueRecordVC::make());
}

void TaskCenterVC::to_pointDetail()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    auto ledger = OrderVC::make();
    ledger->setGoldOrPoint(1);
    push(ledger);
}

void TaskCenterVC::to_shop() { push(PointShopVC::make()); }

void TaskCenterVC::to_inivite()
{
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    JumpToAppointVC::home_to_share();
}

void TaskCenterVC::to_gameCommunity()
{
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    showTip({ "任务名：优质点评有奖", "任务流程：", "点评你玩过的游戏（画面、玩法、操作、氪金等），优质点评可随机获得30~100积分奖励哦！" }, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The login is checked when the button is tapped, so a user who logs in while the tip is
        // open goes straight on.
        if (!TempData::getuserdata()) {
            self->to_login();
            return;
        }
        auto games = MyInfoCenterVC::make();
        games->setShowType(0);
        self->push(games);
    });
}

void TaskCenterVC::to_gameQuestion()
{
    std::weak_ptr<TaskCenterVC> weak = sharedAs<TaskCenterVC>();
    // The login state when the tip opens decides.
    const bool loggedIn = TempData::getuserdata() != nullptr;
    showTip({ "任务名：游戏问答", "任务流程：", "为其他玩家解答游戏问题，通过即可获得10积分，单日奖励上限100积分" }, [weak, loggedIn] {
        auto self = weak.lock();
        if (!self)
            return;
        if (loggedIn)
            self->push(UserAskQuestionVC::make());
        else
            self->to_login();
    });
}

void TaskCenterVC::showTip(const std::vector<std::string>& lines, std::function<void()> ok)
{
    std::shared_ptr<UI::View> host;
    // The tab controller's view is preferred, then the navigation controller's, so the tip can
    // cover the bars around this page as well.
    if (auto tabs = AppDelegate::shared().kbVC)
        host = tabs->view();
    else if (auto navigation = navigationController())
        host = navigation->view();
    else
        host = view();
    auto tip = QJTipView::make(host->bounds(), lines, Fnd::Str(DetailTexts::userCenter(128)), Fnd::Str("qoa_home_tip"));
    // With an action the tip gets its ok handler; without one, as for the daily top-up, it is set
    // to close and its button gets another title.
    if (ok)
        tip->setOkClick(std::move(ok));
    else {
        tip->setClose();
        tip->closeBtn->setTitle(Fnd::Str(DetailTexts::gameDetail(54)));
    }
    host->addSubview(tip);
    m_shownTip = tip;
}

std::int64_t TaskCenterVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(taskAry.size()); }

std::optional<double> TaskCenterVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // Matches cellForRowAtIndexPath, which also answers with a TaskCenterCell outside the list.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(taskAry.size()))
        return 84;
    // Fixed rows are 84 high and trials 95; the test must stay the same as the one that picks the
    // cell.
    return taskIdOf(taskAry[static_cast<std::size_t>(indexPath.row)]) != 0 ? 84 : 95;
}

std::shared_ptr<UI::TableViewCell> TaskCenterVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    const bool inList = indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(taskAry.size());
    const Fnd::Json& row = inList ? taskAry[static_cast<std::size_t>(indexPath.row)] : Fnd::Json::missingValue();
    if (!inList || taskIdOf(row) != 0) {
        auto cell = std::dynamic_pointer_cast<TaskCenterCell>(table.dequeueReusableCellWithIdentifier("TaskCenterCell"));
        if (!cell)
            cell = BaseTableViewCell::makeWithReuseIdentifier<TaskCenterCell>("TaskCenterCell");
        if (inList)
            cell->setDict(row);
        cell->setIndexPath(indexPath);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TaskCenterCell1>(table.dequeueReusableCellWithIdentifier("TaskCenterCell1"));
    if (!cell)
        cell = BaseTableViewCell::makeWithReuseIdentifier<TaskCenterCell1>("TaskCenterCell1");
    cell->setTrialModel(TrialModel::modelWithDict(row));
    cell->setIndexPath(indexPath);
    return cell;
}

void TaskCenterVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the range check, so the row loses its highlight in any case.
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(taskAry.size()))
        return;
    const Fnd::Json& row = taskAry[static_cast<std::size_t>(indexPath.row)];
    switch (taskIdOf(row)) {
    // A trial is opened by its own tid; the taskId says only what kind of row it is.
    case 0: {
        auto detail = TrailPlayDetailVC::make();
        detail->setTid(row["tid"].intValue());
        push(detail);
        break;
    }
    case 1:
        push(SignTaskVC::make());
        break;
    case 2:
        // This row opens no page: the tip explains the task, and the empty action makes showTip
        // take its closing branch.
        showTip({ "任务名：每日充值", "任务流程：", "游戏内充值任意金额，即奖励50积分哦～" }, {});
        break;
    case 3:
        push(NoviceTaskVC::make());
        break;
    case 7:
        push(TrailPlayVC::make());
        break;
    default:
        break;
    }
}
