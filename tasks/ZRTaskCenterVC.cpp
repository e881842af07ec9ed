/*
 * Lays out the task centre once, then redraws parts of it as replies arrive. viewDidLoad builds
 * the card, point bar, shop button and six table-driven rows, and only an appearance sends
 * requests, so the labels and dots exist by the time a reply writes to them. The replies land in
 * readTaskCentre, signReply and userInfoReply. updateUI turns the stored status strings and the
 * shared TempData user into the points text, three of the dots and the pill; the sign-in dot is
 * left to signReply.
 */
#include "tasks/ZRTaskCenterVC.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "catalogue/ReserveGameVC.h"
#include "community/UserAskQuestionVC.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "kernel/models/TaskModel.h"
#include "screenparts/lists/TaskReplies.h"
#include "tasks/ZRSignInTaskVC.h"
#include "usercenter/MyInfoCenterVC.h"

#include <string>
#include <utility>

UI_REGISTER_CLASS(ZRTaskCenterVC)

namespace {

using E = EditionParts;



// The fixed content of one row. The action is a member pointer, and null means that a tap on the
// row itself does nothing.
struct TaskCentreRow {
    const char* icon;
    const char* title;
    const char* description;
    bool join; // "参与" before the arrow
    void (ZRTaskCenterVC::*action)();
};

// Order matters, because addRows works by index: the first four entries get a red dot and index 3
// gets a pill instead of an arrow. The loop there is bounded by m_rows, so the table must hold at
// least six entries. The reservation row has a null action and leads on only through its pill.
const TaskCentreRow taskCentreRows[] = {
    { "taskCenter_icon_1", "每日签到", "每日签到得积分，最高每日得50积分哟", false, &ZRTaskCenterVC::to_SignInTask },
    { "taskCenter_icon_2", "新手任务", "1分钟快速了解ZenthoAPP，海量积分送到手", false, &ZRTaskCenterVC::to_RookieTask },
    { "taskCenter_icon_3", "每日任务", "轻松赚积分，每天都有积分可领取", false, &ZRTaskCenterVC::to_DailyTask },
    { "taskCenter_icon_4", "预约任务", "每日首次预约游戏，可获得30积分奖励哟！", false, nullptr },
    { "taskCenter_icon_5", "游戏点评", "玩游戏写点评，优质点评有奖", true, &ZRTaskCenterVC::to_gameCommentTask },
    { "taskCenter_icon_6", "游戏问答", "助人为乐回答问题，最高可获得100积分", true, &ZRTaskCenterVC::to_gameQATask },
};

}

void ZRTaskCenterVC::viewDidLoad()
{
    TaskPointsPage::viewDidLoad();
    m_isShowUpdateTip = false;
    // "0" counts as neither claimable nor claimed, so until a reply changes it a tap on the pill
    // opens the reservation page.
    m_daily_task_reserver_status = "0";
    initSubview();
}

void ZRTaskCenterVC::viewWillAppear(bool animated)
{
    TaskPointsPage::viewWillAppear(animated);
    getTaskCenterData();
    getSignData();
    getUserInfo();
}

void ZRTaskCenterVC::initSubview()
{
    const double W = UI::Screen::main().width();
    // The height keeps the ratio 1425:1125 to the width; a 375-wide screen gives 475.
    buildPage(Fnd::Str(textAt(LanguageManage::shared().userCenterTextData, 349)), "taskCenter_bg", W * 1425 / 1125);
    addContentView1();
    // Must follow addContentView1, since the scrollable height is read from the bottom of the card
    // plus a margin of 60.
    m_mainScroll->setContentSize({ W, m_contentView1->frame().maxY() + 60 });
}

void ZRTaskCenterVC::addContentView1()
{
    const double W = UI::Screen::main().width();
    // At a scale of 1 the height is the sum of what addRows stacks: 43 above the first row, six
    // rows of 73 and six lines of 0.5 make 484. A row added to the table needs a taller card.
    addCard({ 10, E::s(144), W - 20, E::s(484) });
    addPointBar();
    addShopButton();
    addRows();
}

void ZRTaskCenterVC::addPointBar()
{
    auto bar = UI::View::make({ 10, E::s(15), E::s(174), E::s(28) });
    bar->layer().setBorderWidth(0.5);
    bar->layer().setBorderColor(ToolClass::colorWithHex(0xF92D4E));
    bar->layer().setCornerRadius(E::s(14));
    bar->setClipsToBounds(true);
    m_contentView1->addSubview(bar);
    const double w = bar->frame().size.width;
    const double h = bar->frame().size.height;
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(10), h / 2 - E::s(6.5), E::s(13), E::s(13) });
    icon->setImage(UI::Image::named("taskCenter_n2"));
    bar->addSubview(icon);
    // The page owns the button and the button owns its closure, so a strong capture would keep the
    // page alive for good.
    std::weak_ptr<ZRTaskCenterVC> weak = sharedAs<ZRTaskCenterVC>();
    m_refreshButton = E::button({ w - E::s(28), 0, E::s(28), E::s(28) }, weak, [weak] {
        if (auto self = weak.lock())
            self->updatePoint();
    });
    m_refreshButton->setImage(UI::Image::named("taskCenter_point_btn"));
    bar->addSubview(m_refreshButton);
    const double x = icon->frame().maxX() + E::s(4);
    // The width stops the text just short of the refresh button. At a scale of 1 the icon ends at
    // 23, the label runs from 27 for 117 up to 144, and the button starts at 146.
    m_pointLabel = UI::Label::make(Gfx::Rect { x, h / 2 - E::s(12), w - icon->frame().maxX() - E::s(34), E::s(24) });
    m_pointLabel->setFont(Gfx::Font::system(E::s(13)));
    m_pointLabel->setTextColor(ToolClass::colorWithHex(0xF92D4D));
    bar->addSubview(m_pointLabel);
}

void ZRTaskCenterVC::addShopButton()
{
    const double cardWidth = m_contentView1->frame().size.width;
    auto shop = UI::View::make({ cardWidth - E::s(100), E::s(15), E::s(90), E::s(28) });
    shop->layer().setCornerRadius(E::s(14));
    shop->setClipsToBounds(true);
    m_contentView1->addSubview(shop);
    E::horizontalGradient(*shop, 0xFF3D94, 0xFE0D53);
    const Gfx::Rect fill { 0, 0, E::s(90), E::s(28) };
    addShopEntry(*shop, fill, *shop, fill);
}

void ZRTaskCenterVC::addRows()
{
    const double W = UI::Screen::main().width();
    const double rowWidth = m_contentView1->frame().size.width;
    const double rowHeight = E::s(73);
    const double middle = rowHeight / 2;
    std::weak_ptr<ZRTaskCenterVC> weak = sharedAs<ZRTaskCenterVC>();
    double y = E::s(43);
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const auto& spec = taskCentreRows[index];
        auto action = spec.action;
        auto row = E::button({ 0, y, rowWidth, rowHeight }, weak, [weak, action] {
            auto self = weak.lock();
            // The reservation row gets here with a null action, and calling through a null member
            // pointer is undefined.
            if (self && action)
                (self.get()->*action)();
        });
        row->setBackgroundColor(Gfx::Color::whiteColor());
        m_contentView1->addSubview(row);
        m_rows[index] = row;

        auto icon = UI::ImageView::make(Gfx::Rect { 10, middle - 22, 44, 44 });
        icon->setImage(UI::Image::named(spec.icon));
        row->addSubview(icon);
        // m_redPoints has four slots, so the comment and question rows go without a dot.
        if (index < m_redPoints.size()) {
            auto dot = UI::View::make({ 32, 0, 12, 12 });
            dot->setBackgroundColor(ToolClass::colorWithHex(0xFE125A));
            dot->layer().setCornerRadius(6);
            dot->layer().setBorderWidth(2);
            dot->layer().setBorderColor(Gfx::Color::whiteColor());
            // Stays hidden until signReply or updateUI has a status to show.
            dot->setHidden(true);
            icon->addSubview(dot);
            m_redPoints[index] = dot;
        }
        const double textX = icon->frame().maxX() + 8;
        row->addSubview(E::label({ textX, middle - E::s(20), 100, E::s(20) }, spec.title, Gfx::Font::boldSystem(E::s(14)), 0x333333));
        // On a 375-wide screen the icon ends at 54, so the text runs from 62 for 228 and ends at
        // 290, exactly where the pill of the reservation row begins.
        auto description
            = E::label({ textX, middle + 2, W - icon->frame().maxX() - 93, E::s(14) }, spec.description, Gfx::Font::system(E::s(12)), 0x999999);
        row->addSubview(description);

        if (index == 3) {
            m_label4_2 = description;
            m_pill_4 = TaskPill::make(*row, { rowWidth - 10 - 55, middle - 12, 55, 24 }, weak, [weak] {
                if (auto self = weak.lock())
                    self->to_BespeakTask();
            });
            m_pill_4.label->setText(Fnd::Str(textAt(LanguageManage::shared().gameDetailTextData, 47)));
            m_pill_4.button->setTag(reservePillTag);
        } else {
            if (spec.join)
                row->addSubview(E::label({ rowWidth - E::s(80), middle - E::s(12), E::s(55), E::s(24) }, "参与", Gfx::Font::system(12),
                    0x999999, Gfx::TextAlignment::Right));
            auto arrow = UI::ImageView::make(Gfx::Rect { rowWidth - E::s(23), middle - E::s(6.5), E::s(13), E::s(13) });
            arrow->setImage(UI::Image::named("bt_right"));
            row->addSubview(arrow);
        }

        auto line = UI::View::make({ 10, row->frame().maxY(), rowWidth - 20, 0.5 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        m_contentView1->addSubview(line);
        // The next row starts under the separator, so at a scale of 1 the rows are 73.5 apart: 43,
        // 116.5, 190 and so on.
        y = line->frame().maxY();
    }
}

// Keeps the status as a string for updateUI and to_BespeakTask, with "0" as the fallback. The
// description is written straight to its label because updateUI does not touch it.
void ZRTaskCenterVC::readTaskCentre(const Fnd::Json& data)
{
    const Fnd::Json& reserver = data["daily_task_reserver"];
    m_daily_task_reserver_status = TaskReplies::statusOr(reserver["task_status"], "0");
    m_label4_2->setText(Fnd::Str(ToolClass::dataChangeString(reserver["description"])));
}

// Looks for today among the last five entries and sets the first red dot from it. A refused or
// malformed reply leaves the dot as it was.
void ZRTaskCenterVC::signReply(const Fnd::Json& reply)
{
    const Fnd::Json* data = TaskReplies::okData(reply);
    if (!data)
        return;
    const Fnd::Json& list = (*data)["sign_list"];
    // Also protects the unsigned subtraction below: with three entries, size() - 5 would wrap to a
    // huge index. With seven entries the loop covers 2 to 6.
    if (!list.isArray() || list.size() < 5)
        return;
    for (std::size_t index = list.size() - 5; index < list.size(); ++index) {
        auto day = TaskModel::modelWithDict(list[index]);
        if (day->is_today != 1)
            continue;
        // A value other than 0 or 1 changes nothing.
        if (day->is_sign == 1)
            m_redPoints[0]->setHidden(true);
        else if (day->is_sign == 0)
            m_redPoints[0]->setHidden(false);
    }
}

void ZRTaskCenterVC::getUserInfo()
{
    std::weak_ptr<ZRTaskCenterVC> weak = sharedAs<ZRTaskCenterVC>();
    UserApi::getUserInfo(
        onReply(&ZRTaskCenterVC::userInfoReply),
        [weak](const Fnd::Json&) {
            Fnd::log("ZRTaskCenterVC: the session expired while the user was refreshed");
            // Done before the page is looked up, so the shared user is cleared even when the page
            // has already gone.
            TempData::setuserdata(nullptr);
            if (auto self = weak.lock())
                self->updateUI();
        },
        [](const HTTPError&) { });
}

void ZRTaskCenterVC::userInfoReply(const Fnd::Json& reply)
{
    if (TaskReplies::isOk(reply)) {
        // The reply is merged into the stored user; if there is none, its data is dropped and the
        // points show as 0.
        if (auto user = TempData::getuserdata()) {
            UserHelper::applyUserInfo(*user, reply["data"]);
            TempData::setuserdata(user);
        }
        if (m_isShowUpdateTip)
            ToolClass::showMessage(E::text("刷新成功！"));
    } else {
        TempData::setuserdata(nullptr);
    }
    // Cleared after success and refusal alike, so the refresh on a later appearance does not
    // repeat the toast.
    m_isShowUpdateTip = false;
    updateUI();
}

void ZRTaskCenterVC::updateUI()
{
    auto user = TempData::getuserdata();
    m_pointLabel->setText(Fnd::Str(Fnd::format(E::text("我的积分：%d").utf8(), user ? user->integral : 0)));
    // These two dots show only while the status is exactly "0".
    m_redPoints[1]->setHidden(m_newbie_task_status != "0");
    m_redPoints[2]->setHidden(m_daily_task_status != "0");
    std::int32_t status = 0;
    if (m_daily_task_reserver_status == "1")
        status = TaskStatusClaimable;
    else if (m_daily_task_reserver_status == "10")
        status = TaskStatusClaimed;
    m_pill_4.style(status, Fnd::Str(textAt(LanguageManage::shared().userCenterTextData, 370)));
    // Unlike the two dots above, this one also stays visible for a claimable reward: "0" and "1"
    // show it and only "10" hides it.
    m_redPoints[3]->setHidden(status == TaskStatusClaimed);
}

void ZRTaskCenterVC::updatePoint()
{
    // Set before the request, because userInfoReply reads it to decide on the toast.
    m_isShowUpdateTip = true;
    getUserInfo();
}

void ZRTaskCenterVC::to_BespeakTask()
{
    if (m_daily_task_reserver_status == "1")
        claimReserveTask();
    else if (m_daily_task_reserver_status == "10")
        ToolClass::showMessage(E::text("任务已完成"));
    else if (auto navigation = navigationController())
        navigation->pushViewController(ReserveGameVC::make(), true);
}

// Wraps the prize call with its task id, leaving the three handlers open for sendTaskAction to
// fill in.
void ZRTaskCenterVC::claimReserveTask()
{
    auto claim = [](HTTP::Success ok, HTTP::Login login, HTTP::Failure failure) {
        TaskApi::getTaskPrize(reserveTaskId, std::move(ok), std::move(login), std::move(failure));
    };
    sendTaskAction(claim, onReply(&ZRTaskCenterVC::reserveClaimed));
}

void ZRTaskCenterVC::reserveClaimed(const Fnd::Json&)
{
    ToolClass::showMessage(E::text("领取成功"));
    // The pill's status and the points come from different replies, so both are asked for again
    // after a claim.
    getTaskCenterData();
    getUserInfo();
}

void ZRTaskCenterVC::to_SignInTask()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ZRSignInTaskVC::make(), true);
}

void ZRTaskCenterVC::to_gameCommentTask()
{
    auto games = MyInfoCenterVC::make();
    // Set before the push, so the type is in place when the page comes on screen.
    games->setShowType(0);
    if (auto navigation = navigationController())
        navigation->pushViewController(games, true);
}

void ZRTaskCenterVC::to_gameQATask()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(UserAskQuestionVC::make(), true);
}
