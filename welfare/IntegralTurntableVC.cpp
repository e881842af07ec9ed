/*
 * Runs a prize wheel page from loading to result. The page reply stores the wheel picture and the
 * winners, and then the views are built. A tap on the pointer requests a draw; its reply stores
 * the prize and starts the spin, and the end of the spin opens the result pop-up, while a separate
 * request refreshes the user's points. m_reward_id names the sector being spun to and
 * m_rewardIdOld the one the wheel last stopped on, from which the next spin starts.
 */
#include "welfare/IntegralTurntableVC.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "welfare/WinningRecordVC.h"

#include <numbers>

namespace {

// One sector of the wheel is a quarter of π wide; its centre line is half of that off its edge.
constexpr double turntableHalfSector = -0.39269908169872414;
// Ten full turns.
constexpr double turntableTurns = 62.83185307179586;

constexpr const char* turntableRules[] = {
    "1.每次转盘需消耗10积分；每个玩家每天最多抽取10次，会员用户每天最多可抽取11次，积分一旦消耗，无法退回。",
    "2.活动期间如用户使用不正当手段获取奖励，Zentho游戏有权在事先不通知用户的情况下取消对其的奖励或禁用该用户账号。",
    "3.优惠券和积分自动发放到当前账号下，优惠券在我的礼券中查看，积分在积分商城中查看。",
    "4.中奖信息以终端数据为准，最终解释权归平台官方所有。",
};

std::string turntablePoints(int integral) { return EditionParts::text(Fnd::format("剩余积分：%d", integral)).utf8(); }

}

// The centre of sector n lies 2n - 1 half sectors clockwise from the top, so the wheel is turned
// back by that much. Sector 1 gives -22.5 degrees and sector 3 gives 5 * -22.5 = -112.5 degrees.
// The id is not range-checked; 0 would give +22.5 degrees, the same place as sector 8.
double IntegralTurntableVC::restAngle(int rewardId) { return (2.0 * rewardId - 1) * turntableHalfSector; }

void IntegralTurntableVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("积分转盘"));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    // The button is held by the page's own navigation item, so its handler keeps a weak pointer; a
    // strong one would make a cycle that keeps the page alive.
    auto records = EditionParts::button({ 0, 0, 70, 25 }, weak, [weak] {
        if (auto self = weak.lock())
            self->showRecordView();
    });
    records->setTitle(EditionParts::text("中奖记录"));
    records->setTitleColor(ToolClass::colorWithHex(0xff6000));
    records->titleLabel()->setFont(Gfx::Font::boldSystem(14));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(records));
    m_actViewShowState = 0;
    m_otherUser_arr.clear();
    // "0" stands for a wheel that has not been spun yet; beginRotationClick tests for it.
    m_rewardIdOld = "0";
    // The views are made when the reply arrives, not here. Until then the wheel, pointer and
    // ticker pointers are null, and the methods that can run early test for that.
    getCommunityLotteryPage();
}

void IntegralTurntableVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void IntegralTurntableVC::didMoveToParentViewController(UI::ViewController* parent)
{
    BaseVC::didMoveToParentViewController(parent);
    // Off its navigation stack the page stops its ticker.
    if (!parent)
        deleteActViewAnimate();
}

void IntegralTurntableVC::dealloc()
{
    // Invalidate comes before the reset, because once the pointer is dropped the page has no
    // handle left to stop the repeating timer with.
    if (m_actTimer)
        m_actTimer->invalidate();
    m_actTimer.reset();
    BaseVC::dealloc();
}

void IntegralTurntableVC::getCommunityLotteryPage()
{
    // Unlike the button handlers, the request callbacks hold a strong pointer, so the page stays
    // alive for as long as they are kept.
    auto self = sharedAs<IntegralTurntableVC>();
    TaskApi::getCommunityLotteryPage([self](const Fnd::Json& reply) { self->pageReply(reply); },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

void IntegralTurntableVC::pageReply(const Fnd::Json& reply)
{
    // A state other than "ok" shows the server's message and builds no views.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& data = reply["data"];
    m_lottery_pic_url = ToolClass::dataChangeString(data["lottery_pic"]);
    m_user_blance = ToolClass::dataChangeString(data["user_blance"]);
    // Clearing first means that a reply whose record_list is not an array leaves an empty list,
    // for which initActView hides the ticker.
    m_otherUser_arr.clear();
    if (data["record_list"].isArray())
        m_otherUser_arr = data["record_list"].items();
    // Comes last because initUI reads the picture address and the winners stored above.
    initUI();
}

void IntegralTurntableVC::initUI()
{
    using E = EditionParts;
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double top = screen.statusBarHeight() + 44;
    m_mainScroll = UI::ScrollView::make({ 0, top, W, screen.height() - top });
    m_mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    m_mainScroll->setContentSize({ W, E::s(919) });
    view()->addSubview(m_mainScroll);

    // Keeps the background picture's 750 by 1169 proportions: a width of 375 gives a height of
    // 584.5. The gradient view starts at that height and fills the rest of the scroll content.
    const double backgroundHeight = W * 1169 / 750;
    auto lower = UI::View::make({ 0, backgroundHeight, W, E::s(919) - backgroundHeight });
    E::horizontalGradient(*lower, 0xfb993f, 0xef6937);
    m_mainScroll->addSubview(lower);
    auto background = UI::ImageView::make(Gfx::Rect { 0, 0, W, backgroundHeight });
    background->setImage(UI::Image::named("IntegralTurntableBg"));
    m_mainScroll->addSubview(background);
    auto decoration = UI::ImageView::make(Gfx::Rect { E::s(84), E::s(507), E::s(207), E::s(39) });
    decoration->setImage(UI::Image::named("IntegralTurntable_3"));
    m_mainScroll->addSubview(decoration);

    // Equal margins at both sides and a square frame: the wheel turns about its centre, so a frame
    // with unequal sides would not cover the same area at each rest angle.
    const double side = W - E::s(40);
    m_turntableImg = UI::ImageView::make(Gfx::Rect { E::s(20), E::s(194), side, side });
    m_turntableImg->setImageWithURL(m_lottery_pic_url, UI::Image::named("IntegralTurntable_1"));
    m_mainScroll->addSubview(m_turntableImg);

    // The frame is read while the wheel is still unrotated. Once a rotation is set, a frame is the
    // box around the turned square and no longer its layout size.
    const Gfx::Rect wheel = m_turntableImg->frame();
    // The button reaches 81 above the wheel's centre and 134 - 81 = 53 below it, and 53 to either
    // side. The centre of its lower 106 by 106 square therefore sits on the wheel's centre, and
    // the upper 28 stick out towards the top. It is added after the wheel so that it lies over it.
    m_turntableBtn = UI::Button::make({ wheel.midX() - E::s(53), wheel.midY() - E::s(81), E::s(106), E::s(134) });
    m_turntableBtn->setImage(UI::Image::named("IntegralTurntable_0"));
    m_mainScroll->addSubview(m_turntableBtn);
    // Needs m_turntableBtn to exist already; without it the call would return having attached
    // nothing.
    setPointerActive(true);

    // The ticker's views must exist before initActView, which returns at once without
    // m_otherUserView and otherwise writes to the labels made here.
    addTicker(W);
    addUserBox(W, wheel.maxY() + E::s(8));
    initActView();
}

void IntegralTurntableVC::addTicker(double W)
{
    using E = EditionParts;
    m_otherUserView = UI::View::make({ E::s(74), E::s(170), W - E::s(148), E::s(24) });
    m_otherUserView->setBackgroundColor(ToolClass::colorWithHex(0xff4e00));
    m_otherUserView->layer().setCornerRadius(E::s(12));
    // Two lines of the box's full height share this box, one inside it and one just outside.
    // Clipping hides the outer one until a flip slides it in.
    m_otherUserView->setClipsToBounds(true);
    m_mainScroll->addSubview(m_otherUserView);
    const Gfx::Rect frame = m_otherUserView->bounds();
    // Builds one ticker line and hands its view and label back through the reference parameters,
    // which are bound to the members. The sample text stands until showActView writes a winner
    // over it.
    auto line = [&](double y, const char* sample, std::shared_ptr<UI::View>& lineView, std::shared_ptr<UI::Label>& label) {
        lineView = UI::View::make({ 0, y, frame.width(), frame.height() });
        lineView->setBackgroundColor(ToolClass::colorWithHex(0xff4e00));
        auto icon = UI::ImageView::make(Gfx::Rect { E::s(15), E::s(6), E::s(13), E::s(14) });
        icon->setImage(UI::Image::named("IntegralTurntable_5"));
        lineView->addSubview(icon);
        label = E::label({ E::s(35), 0, frame.width() - E::s(35), frame.height() }, sample, Gfx::Font::system(E::s(12)), 0xfff6dd);
        lineView->addSubview(label);
        m_otherUserView->addSubview(lineView);
    };
    line(0, "恭喜1**8抽中20元代金券", m_otherUserView1, m_otherUserLabel1);
    line(frame.height(), "恭喜z**6抽中50积分", m_otherUserView2, m_otherUserLabel2);
}

void IntegralTurntableVC::addUserBox(double W, double top)
{
    using E = EditionParts;
    const double boxWidth = W - E::s(34);
    auto box = UI::ImageView::make(Gfx::Rect { E::s(17), top, boxWidth, boxWidth * 154 / 716 });
    box->setImage(UI::Image::named("IntegralTurntable_2"));
    m_mainScroll->addSubview(box);
    // There may be no stored user. The box is then built with the placeholder picture, an empty
    // name and 0 points.
    auto user = TempData::getuserdata();
    auto avatar = UI::ImageView::make(Gfx::Rect { E::s(20), E::s(14), E::s(34), E::s(34) });
    avatar->layer().setCornerRadius(E::s(17));
    avatar->setClipsToBounds(true);
    avatar->setImageWithURL(user ? user->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));
    box->addSubview(avatar);
    const Gfx::Rect face = avatar->frame();
    auto nickname = UI::Label::make({ face.maxX() + E::s(5), face.y(), E::s(130), face.height() });
    nickname->setFont(Gfx::Font::system(E::s(12)));
    nickname->setTextColor(ToolClass::colorWithHex(0xfa6a1e));
    nickname->setText(user ? user->user_nickname : Fnd::Str());
    box->addSubview(nickname);
    // Kept in a member, unlike the nickname label, because userInfoReply rewrites it after a draw.
    m_userPointLabel = UI::Label::make({ E::s(210), face.y(), E::s(120), face.height() });
    m_userPointLabel->setFont(Gfx::Font::boldSystem(E::s(13)));
    m_userPointLabel->setTextColor(ToolClass::colorWithHex(0xff4800));
    m_userPointLabel->setText(turntablePoints(user ? user->integral : 0));
    box->addSubview(m_userPointLabel);

    const Gfx::Rect boxFrame = box->frame();
    m_mainScroll->addSubview(E::label({ E::s(20), boxFrame.maxY() + E::s(26), E::s(120), E::s(18) }, "活动规则：",
        Gfx::Font::boldSystem(E::s(16)), 0xfff9cd));
    // Joins the paragraphs with a blank line between them; the empty test keeps one from being put
    // before the first.
    std::string rules;
    for (const char* paragraph : turntableRules)
        rules += (rules.empty() ? "" : "\n\n") + std::string(paragraph);
    auto rulesLabel = E::label({ E::s(20), boxFrame.maxY() + E::s(52), W - E::s(40), E::s(176) }, rules,
        Gfx::Font::system(E::s(12)), 0xfff9cd);
    // Zero lifts the limit on lines, so the long paragraphs wrap within the label.
    rulesLabel->setNumberOfLines(0);
    m_mainScroll->addSubview(rulesLabel);
}

// Turns taps on the pointer on or off by attaching or detaching its handler. The old handler is
// removed first in both cases, so switching on twice still leaves one handler, and a tap requests
// one draw and not two.
void IntegralTurntableVC::setPointerActive(bool active)
{
    if (!m_turntableBtn)
        return;
    m_turntableBtn->removeTarget(this);
    if (!active)
        return;
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    m_turntableBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->getCommunityLotteryDo();
    },
        UI::ControlEventTouchUpInside);
}

// Starts a draw after two local checks: no other draw request is pending, and the user has enough
// points. The reply goes to drawReply.
void IntegralTurntableVC::getCommunityLotteryDo()
{
    // One draw request at a time.
    if (m_drawInFlight)
        return;
    auto user = TempData::getuserdata();
    // Same as having fewer than drawPrice points: 9 opens the pop-up without a request, 10 goes
    // on. Having no stored user counts as 0 points.
    if ((user ? user->integral : 0) <= drawPrice - 1) {
        showRecordPop("no_integral");
        return;
    }
    // Set before the request goes out and cleared in each of the three callbacks. A path that
    // missed clearing it would leave the pointer ignoring taps for the rest of the page's life.
    m_drawInFlight = true;
    auto self = sharedAs<IntegralTurntableVC>();
    TaskApi::communityLotteryDo([self](const Fnd::Json& reply) { self->drawReply(reply); },
        [self](const Fnd::Json&) {
            self->m_drawInFlight = false;
            self->to_login();
        },
        [self](const HTTPError&) { self->m_drawInFlight = false; });
}

void IntegralTurntableVC::drawReply(const Fnd::Json& reply)
{
    // Cleared before the state is looked at, so a refused draw frees the pointer too. On success
    // beginRotationClick detaches the handler within this same call, which leaves no gap for a
    // second tap.
    m_drawInFlight = false;
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        showRecordPop("no_number");
        return;
    }
    const Fnd::Json& data = reply["data"];
    // The three prize fields must be stored before the spin starts: the id sets its target, while
    // the type and amount wait for the pop-up at its end.
    m_reward_id = ToolClass::dataChangeString(data["reward_id"]);
    m_amount = ToolClass::dataChangeString(data["amount"]);
    m_type = data["type"];
    beginRotationClick();
    // Runs alongside the spin, so the points label can change before the wheel has stopped.
    getUserInfo();
}

// Spins from the last rest angle to the new one plus ten turns. From sector 1 to sector 3 that is
// from -0.393 to -1.963 + 62.832 = 60.868, about 9.75 turns. Because the extra turns are whole,
// the end looks the same as the plain target angle, and swapping one for the other makes no jump.
void IntegralTurntableVC::beginRotationClick()
{
    setPointerActive(false);
    const double target = restAngle(Fnd::Json(m_reward_id).intValue());
    m_oldRotatePointView = Gfx::AffineTransform::rotation(target);
    // An unspun wheel stands at 0, whereas restAngle(0) would start it half a sector off.
    const double from = m_rewardIdOld == "0" ? 0.0 : restAngle(Fnd::Json(m_rewardIdOld).intValue());
    auto spin = UI::Animation::make("transform.rotation.z");
    spin->fromValue = static_cast<double>(static_cast<float>(from));
    spin->toValue = static_cast<double>(static_cast<float>(target + turntableTurns));
    spin->duration = 5;
    spin->curve = UI::AnimationCurve::EaseInOut;
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    spin->didStart = [weak] {
        if (auto self = weak.lock())
            self->animationDidStart();
    };
    // As the layer's delegate calls arrive: on a later turn, so that a page leaving its stack
    // (which ends the spin at once) has left it by then.
    spin->didStop = [weak](bool finished) {
        Fnd::RunLoop::main().dispatchAsync([weak, finished] {
            if (auto self = weak.lock())
                self->animationDidStop(finished);
        });
    };
    m_animationPoint = spin;
    // animationDidStop removes the spin by this same key; the two strings must match.
    m_turntableImg->layer().addAnimation(spin, "rotate-layer");
}

// Puts the final rotation on the wheel beneath the running spin, which hides it. When the spin is
// removed, the wheel is already standing on the drawn sector.
void IntegralTurntableVC::animationDidStart()
{
    if (m_turntableImg)
        m_turntableImg->setTransform(m_oldRotatePointView);
}

// Ends a draw, whether or not the spin ran to its end, since the flag is ignored. The reached
// sector becomes the start of the next spin, the pointer takes taps again, and the result appears
// last.
void IntegralTurntableVC::animationDidStop(bool)
{
    m_rewardIdOld = m_reward_id;
    if (m_turntableImg)
        m_turntableImg->layer().removeAnimationForKey("rotate-layer");
    setPointerActive(true);
    showRecordPop(m_type);
}

// Refreshes the stored user after a draw. Here a missing login is just logged and a failed request
// ignored, so neither interrupts the spin; the label then keeps its old points.
void IntegralTurntableVC::getUserInfo()
{
    auto self = sharedAs<IntegralTurntableVC>();
    UserApi::getUserInfo([self](const Fnd::Json& reply) { self->userInfoReply(reply); },
        [](const Fnd::Json&) { Fnd::log("login"); }, [](const HTTPError&) { });
}

void IntegralTurntableVC::userInfoReply(const Fnd::Json& reply)
{
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        TempData::setuserdata(nullptr);
        return;
    }
    auto user = TempData::getuserdata();
    // The stored user may be gone by the time the reply arrives; there is then nothing to update.
    if (!user)
        return;
    UserHelper::applyUserInfo(*user, reply["data"]);
    TempData::setuserdata(user);
    if (m_userPointLabel)
        m_userPointLabel->setText(turntablePoints(user->integral));
}

void IntegralTurntableVC::showRecordView()
{
    // The prize records belong to a user, so without a stored one the tap leads to the login
    // instead.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(WinningRecordVC::make(), true);
}
