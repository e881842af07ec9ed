/*
 * Builds the reward area and handles its claims. Two panels share one place in the scroll view,
 * the daily reward and the member day, and a pair of tabs decides which one is visible; restack
 * then moves the sections below it. The daily claim depends on the end dates and m_get_ptb_value
 * from the centre reply. The member-day claim depends on m_vip_day and m_vipActivityPtb, which a
 * request of its own fills. After a successful claim the matching request is sent again, so the
 * page shows the server's new state.
 */
#include "vip/VipSystemVC.h"

#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "recharge/RechargeVC.h"

#include <string_view>
#include <vector>

namespace {

// A pill label of the member-day panel and the value text right of it.
void rewardRow(UI::View& panel, double y, const char* pill, const char* value)
{
    const auto s = EditionParts::s;
    auto tag = EditionParts::label({ s(15), y, s(80), s(25) }, pill, Gfx::Font::boldSystem(s(13)), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    tag->setBackgroundColor(ToolClass::colorWithHex(0xFC8A5A));
    tag->layer().setCornerRadius(s(12.5));
    tag->setClipsToBounds(true);
    panel.addSubview(tag);
    // size() counts bytes, not characters, and a Chinese character takes three in UTF-8. The
    // condition text of the member-day panel has 82 bytes and gets the tall label, while the time
    // text has 31 and stays on one line.
    const bool twoLines = std::string_view(value).size() > 60;
    auto text = EditionParts::label({ s(105), y, panel.frame().width() - s(115), twoLines ? s(40) : s(25) }, value, Gfx::Font::system(s(13)), 0x222222);
    text->setNumberOfLines(2);
    panel.addSubview(text);
}

// The box clips the gradient to a pill and the button fills the box. The view tree keeps both
// alive, so a caller may ignore the returned pointer.
std::shared_ptr<UI::Button> rewardGradientButton(UI::View& panel, const Gfx::Rect& frame, const char* title, std::uint32_t from,
    std::uint32_t to, std::weak_ptr<const void> owner, std::function<void()> action)
{
    auto box = UI::View::make(frame);
    box->layer().setCornerRadius(frame.height() / 2);
    box->setClipsToBounds(true);
    EditionParts::horizontalGradient(*box, from, to);
    panel.addSubview(box);
    auto button = EditionParts::button(box->bounds(), std::move(owner), std::move(action));
    button->setTitle(EditionParts::text(title));
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(Gfx::Font::boldSystem(EditionParts::s(14)));
    box->addSubview(button);
    return button;
}

}

// Needs m_view, whose lower edge sets the top of both panels and the tabs. The tabs are added last
// and cover the first 30 scaled points of the panels, which is why the panel contents start at 43
// or lower.
void VipSystemVC::addGetView()
{
    const double W = UI::Screen::main().width();
    const auto s = EditionParts::s;
    const double top = m_view->frame().maxY() + 10;
    std::weak_ptr<VipSystemVC> weak = sharedAs<VipSystemVC>();

    m_memberDayView = UI::View::make({ 16, top, W - 32, s(280) });
    m_memberDayView->setBackgroundColor(Gfx::Color::whiteColor());
    m_memberDayView->layer().setCornerRadius(10);
    m_memberDayView->setHidden(true);
    m_scrollView->addSubview(m_memberDayView);
    const double dayWidth = m_memberDayView->frame().width();
    const Fnd::Str title = EditionParts::text("会员日充值就返15%金币");
    auto dayTitle = UI::Label::make(Gfx::Rect { 0, s(43), dayWidth, s(22) });
    dayTitle->setTextAlignment(Gfx::TextAlignment::Center);
    Gfx::TextAttributes plain;
    plain.font = Gfx::Font::system(s(14));
    plain.color = ToolClass::colorWithHex(0x222222);
    Gfx::AttributedText titleText(title.utf8(), plain);
    Gfx::TextAttributes percent;
    percent.font = Gfx::Font::boldSystem(s(16));
    percent.color = ToolClass::colorWithHex(0xFF5342);
    // Start 7 and length 3 cover "15%" in this exact title. If the wording before the figure
    // changes, the range has to move with it.
    titleText.addAttributes({ 7, 3 }, percent);
    dayTitle->setAttributedText(titleText);
    m_memberDayView->addSubview(dayTitle);
    rewardRow(*m_memberDayView, s(76), "参与对象:", "PLUS会员用户");
    // This text takes two lines and a height of 40, so the next row starts 51 further down and not
    // 34.
    rewardRow(*m_memberDayView, s(110), "福利条件:", "会员日APP平台币充值单笔满100元， 按15%返平台币。即充即领。");
    rewardRow(*m_memberDayView, s(161), "福利时间:", "每周二00:00-23:59(UTC+08:00)");
    m_memberDayLab_8 = UI::Label::make(Gfx::Rect { 0, s(201), dayWidth, s(20) });
    m_memberDayLab_8->setFont(Gfx::Font::boldSystem(s(14)));
    m_memberDayLab_8->setTextColor(ToolClass::colorWithHex(0x222222));
    m_memberDayLab_8->setTextAlignment(Gfx::TextAlignment::Center);
    m_memberDayLab_8->setText("会员日可领额度：0.00");
    m_memberDayView->addSubview(m_memberDayLab_8);
    // Leaves 20 scaled points at either edge and 20 between the two buttons. With a panel of 343
    // and a scale of 1, each is 141.5 wide and they start at 20 and 181.5.
    const double buttonWidth = dayWidth / 2 - s(30);
    rewardGradientButton(*m_memberDayView, { s(20), s(241), buttonWidth, s(30) }, "领取", 0x749EFF, 0x0471FF, weak, [weak] {
        if (auto self = weak.lock())
            self->getVipActivityPtbClick();
    });
    rewardGradientButton(*m_memberDayView, { dayWidth - s(20) - buttonWidth, s(241), buttonWidth, s(30) }, "去充值", 0xFF9600, 0xFF5543,
        weak, [weak] {
            if (auto self = weak.lock())
                self->to_goldCharge();
        });

    m_getView = UI::View::make({ 16, top, W - 32, s(240) });
    m_getView->setBackgroundColor(Gfx::Color::whiteColor());
    m_getView->layer().setCornerRadius(10);
    m_scrollView->addSubview(m_getView);
    const double panelWidth = m_getView->frame().width();
    // Fills the members passed by reference and is used only inside this method, so it may capture
    // by reference. The button action outlives the method and therefore copies the weak pointer
    // and the tag.
    auto row = [&](double y, const char* icon, const char* text, std::shared_ptr<UI::ImageView>& iconView,
                   std::shared_ptr<UI::Label>& label, std::shared_ptr<UI::ImageView>& mark, std::shared_ptr<UI::Button>& button,
                   int tag) {
        iconView = UI::ImageView::make(Gfx::Rect { s(15), y, s(38), s(38) });
        iconView->setImage(UI::Image::named(icon));
        m_getView->addSubview(iconView);
        label = EditionParts::label({ iconView->frame().maxX() + s(6), y, panelWidth - s(130), s(38) }, text,
            Gfx::Font::boldSystem(s(14)), 0xA96B24);
        m_getView->addSubview(label);
        mark = UI::ImageView::make(Gfx::Rect { panelWidth - s(45) - s(28), y + s(7), s(28), s(28) });
        m_getView->addSubview(mark);
        // Spans the panel's width and lies over the icon, text and mark, so a tap anywhere on the
        // row selects it. For the first row it reaches from 42 to 90, for the second from 100 to
        // 148, so the two do not overlap.
        button = EditionParts::button({ 0, y - s(5), panelWidth, s(48) }, weak, [weak, tag] {
            if (auto self = weak.lock())
                self->choseGetType(tag);
        });
        button->setTag(tag);
        m_getView->addSubview(button);
    };
    row(s(47), "vipSystem_gold_icon", "每天领取5代币", m_getIcon_1, m_getTipLab_1, m_getStateImg_1, m_getChoseBtn_1, 1001);
    m_lineView_1 = UI::View::make({ s(15), s(95), panelWidth - s(30), 0.75 });
    m_lineView_1->setBackgroundColor(ToolClass::colorWithHex(0xDDDDDD));
    m_getView->addSubview(m_lineView_1);
    row(s(105), "vipSystem_coupon_icon", "每天领取5元通用代金券", m_getIcon_2, m_getTipLab_2, m_getStateImg_2, m_getChoseBtn_2, 1002);
    m_getTipLab = EditionParts::label({ s(15), s(164), panelWidth - s(30), s(18) }, "注：每日福利只可二选一",
        Gfx::Font::system(s(12)), 0x222222);
    m_getView->addSubview(m_getTipLab);

    // Sits one scaled point lower than the gradient box added over it, so a thin strip stays
    // visible as the button's lower edge.
    getBtnBg0 = UI::View::make({ panelWidth / 2 - s(75), s(197), s(150), s(30) });
    m_getView->addSubview(getBtnBg0);
    m_getBtnBg = UI::View::make({ panelWidth / 2 - s(75), s(196), s(150), s(30) });
    m_getBtnBg->setClipsToBounds(true);
    getBtnBgLayer = EditionParts::horizontalGradient(*m_getBtnBg, 0xFFBC64, 0xFC852A);
    m_getView->addSubview(m_getBtnBg);
    // The button is a sibling of its gradient box and not a child, so whoever moves one has to
    // move the other, as updateGetView does.
    m_getBtn = EditionParts::button(m_getBtnBg->frame(), weak, [weak] {
        if (auto self = weak.lock())
            self->getVipPTB();
    });
    m_getBtn->setTitle(EditionParts::text("立即开通"));
    m_getBtn->setTitleColor(Gfx::Color::whiteColor());
    m_getBtn->titleLabel()->setFont(Gfx::Font::boldSystem(s(13)));
    m_getView->addSubview(m_getBtn);

    // Two tabs of this width fill the panel width exactly. On a screen of 375 each is 171.5 wide
    // and the second starts at 187.5, ending at 359 like the panel.
    const double tabWidth = W / 2 - 16;
    auto tab = [&](double x, const char* title, int tag, unsigned corner) {
        auto button = EditionParts::button({ x, top, tabWidth, s(30) }, weak, [weak, tag] {
            if (auto self = weak.lock())
                self->ChangeGetTypeClick(tag);
        });
        button->setTag(tag);
        button->setTitle(EditionParts::text(title));
        button->titleLabel()->setFont(Gfx::Font::boldSystem(s(18)));
        button->layer().setCornerRadius(10);
        // Only the outer upper corner of each tab is rounded, so the pair reads as one strip.
        button->layer().setMaskedCorners(corner);
        button->setClipsToBounds(true);
        m_scrollView->addSubview(button);
        return button;
    };
    m_getTypeBtn_1 = tab(16, "每日福利", 1201, UI::Layer::MinXMinY);
    m_getTypeBtn_2 = tab(16 + tabWidth, "会员日福利", 1202, UI::Layer::MaxXMinY);
    // Sets the first tab's look and hides the member-day panel. The restack inside it has no
    // effect during the first build, because the lower sections do not exist yet.
    ChangeGetTypeClick(1201);
}

void VipSystemVC::ChangeGetTypeClick(int tag)
{
    // Any tag other than 1201 selects the member day. One panel is shown and the other hidden,
    // which restack relies on to find the visible one.
    const bool daily = tag == 1201;
    auto look = [](UI::Button& button, bool selected) {
        button.setBackgroundColor(ToolClass::colorWithHex(selected ? 0xFCAF14 : 0xFFF4DF));
        button.setTitleColor(selected ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x222222));
    };
    look(*m_getTypeBtn_1, daily);
    look(*m_getTypeBtn_2, !daily);
    m_getView->setHidden(!daily);
    m_memberDayView->setHidden(daily);
    // The panels differ in height, so the sections below have to move with each switch.
    restack();
}

void VipSystemVC::choseGetType(int tag)
{
    // Tag 1001 stands for choice 1 and 1002 for choice 2. Another tag, or the choice already made,
    // changes nothing.
    const int state = tag == 1001 ? 1 : tag == 1002 ? 2 : 0;
    if (state == 0 || state == m_getChoseState)
        return;
    m_getChoseState = state;
    // getVipPTB sends this string, so it has to change together with m_getChoseState.
    m_getChoseTypeStr = std::to_string(state);
    m_getStateImg_1->setImage(UI::Image::named(state == 1 ? "vipSystem_pay_icon2" : "vipSystem_pay_icon21"));
    m_getStateImg_2->setImage(UI::Image::named(state == 2 ? "vipSystem_pay_icon2" : "vipSystem_pay_icon21"));
}

void VipSystemVC::setClaimLook(bool claimed)
{
    getBtnBg0->setBackgroundColor(ToolClass::colorWithHex(claimed ? 0x666666 : 0xC44300));
    getBtnBgLayer->setColors(claimed ? std::vector { ToolClass::colorWithHex(0xBBBBBB), ToolClass::colorWithHex(0x999999) }
                                     : std::vector { ToolClass::colorWithHex(0xFFBC64), ToolClass::colorWithHex(0xFC852A) });
    // Only the claimed state writes a title. For the other state the caller's title stays, so a
    // caller that sets one must do so before this call.
    if (claimed)
        m_getBtn->setTitle(EditionParts::text("已领取"));
}

// Lays out the daily panel for a member kind. Kind 1 has a single fixed reward and a small button
// beside it; kinds 0 and 2 show both choices and a wide button below them.
void VipSystemVC::updateGetView(int kind)
{
    const auto s = EditionParts::s;
    m_getStateImg_1->setImage(UI::Image::named(m_getChoseState == 1 ? "vipSystem_pay_icon2" : "vipSystem_pay_icon21"));
    m_getStateImg_2->setImage(UI::Image::named(m_getChoseState == 2 ? "vipSystem_pay_icon2" : "vipSystem_pay_icon21"));
    // Derived again from the stored choice, because an earlier pass for kind 1 may have left "3"
    // in the string.
    m_getChoseTypeStr = m_getChoseState == 2 ? "2" : "1";
    const bool single = kind == 1;
    Gfx::Rect frame = m_getView->frame();
    frame.size.height = single ? s(100) : s(240);
    m_getView->setFrame(frame);
    // The casts give the list one element type, which the loop needs, since the parts are labels,
    // buttons, image views and plain views.
    for (UI::View* part : { static_cast<UI::View*>(m_getTipLab.get()), static_cast<UI::View*>(m_getIcon_2.get()),
             static_cast<UI::View*>(m_getTipLab_2.get()), static_cast<UI::View*>(m_getStateImg_2.get()),
             static_cast<UI::View*>(m_lineView_1.get()), static_cast<UI::View*>(m_getChoseBtn_1.get()),
             static_cast<UI::View*>(m_getChoseBtn_2.get()), static_cast<UI::View*>(m_getStateImg_1.get()) })
        part->setHidden(single);
    const double panelWidth = frame.width();
    Gfx::Rect button;
    if (single) {
        // Overrides the choice, as an ordinary member has nothing to choose from. The stored
        // choice itself is kept for a later change of kind.
        m_getChoseTypeStr = "3";
        m_getTipLab_1->setText(EditionParts::text("每天领取3元通用代金券"));
        m_getBtn->setTitle(EditionParts::text("立即领取"));
        // Ends 15 scaled points from the right edge. Its middle is at 54 + 12 = 66, level with the
        // icon, which runs from 47 to 85.
        button = { panelWidth - s(85), s(54), s(70), s(24) };
    } else {
        m_getTipLab_1->setText(EditionParts::text(kind == 2 ? "每天领取5代币" : "购买会员每天领取5代币"));
        m_getTipLab_2->setText(EditionParts::text(kind == 2 ? "每天领取5元通用代金券" : "购买会员每天领取5元通用代金券"));
        m_getBtn->setTitle(EditionParts::text(kind == 2 ? "立即领取" : "立即开通"));
        button = { panelWidth / 2 - s(75), s(196), s(150), s(30) };
    }
    m_getBtn->setFrame(button);
    m_getBtnBg->setFrame(button);
    // The gradient layer does not follow the view's new size by itself, so its frame is set again
    // from the new bounds.
    getBtnBgLayer->setFrame(m_getBtnBg->bounds());
    getBtnBg0->setFrame({ button.x(), button.y() + 1, button.width(), button.height() });
    // Half the height keeps the pill shape in both layouts, 12 for the small button and 15 for the
    // wide one before scaling.
    for (UI::View* part : { static_cast<UI::View*>(m_getBtn.get()), m_getBtnBg.get(), getBtnBg0.get() })
        part->layer().setCornerRadius(button.height() / 2);
    // Comes after the titles above, because a claimed reward has to replace them with its own.
    setClaimLook(m_get_ptb_value > 0);
    restack();
}

void VipSystemVC::restack()
{
    // Tab switches and panel updates can arrive before the lower sections exist, so the stacking
    // waits until the three of them are there.
    if (!m_view2 || !m_view1 || !m_view3)
        return;
    const auto& shown = m_getView->isHidden() ? m_memberDayView : m_getView;
    auto below = [](UI::View& view, const UI::View& above) {
        Gfx::Rect frame = view.frame();
        frame.origin.y = above.frame().maxY() + 10;
        view.setFrame(frame);
    };
    // Runs from top to bottom because each step reads the frame the step before has just set. At a
    // scale of 1 the panel starts at 125, so the next section lands at 375 below the full daily
    // panel, at 235 below the short one and at 415 below the member day.
    below(*m_view2, *shown);
    below(*m_view1, *m_view2);
    below(*m_view3, *m_view1);
    // Follows the last section, so the scroll range grows and shrinks with the visible panel.
    m_scrollView->setContentSize({ UI::Screen::main().width(), m_view3->frame().maxY() + 20 });
}

void VipSystemVC::getVipPTB()
{
    const std::int64_t now = ToolClass::getCurrentTime();
    const std::int64_t E = Fnd::Json(ToolClass::dataChangeString(m_user_vip["endtime"])).int64Value();
    const std::int64_t V = Fnd::Json(ToolClass::dataChangeString(m_user_vip["endtime_vip"])).int64Value();
    // The same button serves visitors and members. Without a running term it leads to the purchase
    // page. With end dates of 200 and 100, a time of 150 still counts as a member and goes on to
    // the claim.
    if (!((V < now && now < E) || now < V)) {
        toVipPayVC();
        return;
    }
    // Checked against the last centre reply, so a reward already taken is answered without a
    // request.
    if (m_get_ptb_value > 0) {
        ToolClass::showMessage(EditionParts::text("已领取"));
        return;
    }
    auto self = sharedAs<VipSystemVC>();
    // Sends "1" or "2" for the choice of a PLUS member and "3" for the fixed reward of an ordinary
    // one, as updateGetView and choseGetType left it.
    UserApi::getVipPTB(Fnd::Str(m_getChoseTypeStr),
        [self](const Fnd::Json& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            // The new centre reply brings a fresh get_ptb, and that value, not this callback,
            // decides whether the button turns to its claimed look.
            self->userVipCenter();
            ToolClass::showMessage(EditionParts::text("领取成功"));
        },
        loginBlock(),
        [](const HTTPError&) { });
}

// Sent after each good centre reply and after a successful member-day claim. A transport error is
// dropped and the last amount stays.
void VipSystemVC::getVipActivityPtbValue()
{
    auto self = sharedAs<VipSystemVC>();
    UserApi::getVipActivityPtbValue([self](const Fnd::Json& reply) { self->activityValueReply(reply); },
        loginBlock(),
        [](const HTTPError&) { });
}

namespace {

// "empty_idcard": the identity page for a user without a real name.
void rewardsAskCert()
{
    auto user = TempData::getuserdata();
    // No user at all is treated like a user without a real name.
    if (!user || user->real_name.isNil() || user->real_name.isEmpty())
        JumpToAppointVC::to_user_cert(Fnd::Str(), Fnd::Str(""));
}

}

void VipSystemVC::activityValueReply(const Fnd::Json& reply)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    // Handled before the general error case, so the user is led to the identity page instead of
    // getting the server's message. The stored amount and day stay as they were.
    if (state == "empty_idcard") {
        rewardsAskCert();
        return;
    }
    if (state != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    const Fnd::Json& data = reply["data"];
    // A missing total sets the amount to 0, so a figure from an earlier reply cannot be claimed
    // against.
    m_vipActivityPtb = data["total"].isMissing() ? 0.f : static_cast<float>(Fnd::Json(ToolClass::dataChangeString(data["total"])).doubleValue());
    m_vip_day = Fnd::Json(ToolClass::dataChangeString(data["vip_day"])).intValue();
    // Two decimals are shown in any case, so 12.5 reads as 12.50.
    const std::string line = Fnd::format("会员日可领额度：%.2f", static_cast<double>(m_vipActivityPtb));
    const auto s = EditionParts::s;
    // The text before the amount is eight characters long, the same as the 8 passed on here.
    // Change the two together if the wording changes.
    m_memberDayLab_8->setAttributedText(ToolClass::labelFont(Fnd::Str(line), Gfx::Font::system(s(14)), 8, 0));
}

void VipSystemVC::getVipActivityPtbClick()
{
    // Both fields start at 0, so a tap before the first value reply ends here with the message
    // that it is not the member day.
    if (m_vip_day != 1) {
        ToolClass::showMessage(EditionParts::text("当前不是会员日！"));
        return;
    }
    // The day is tested first, so this message appears only on a member day with nothing left to
    // claim.
    if (m_vipActivityPtb <= 0) {
        ToolClass::showMessage(EditionParts::text("没有可领取的额度！"));
        return;
    }
    getVipActivityPtb();
}

void VipSystemVC::getVipActivityPtb()
{
    auto self = sharedAs<VipSystemVC>();
    UserApi::getVipActivityPtb(
        [self](const Fnd::Json& reply) {
            const std::string state = ToolClass::dataChangeString(reply["state"]);
            if (state == "ok") {
                ToolClass::showMessage(EditionParts::text("领取成功！"));
                // Reads the amount again, so the label and the check in getVipActivityPtbClick
                // work with what is left after the claim.
                self->getVipActivityPtbValue();
            } else if (state == "empty_idcard") {
                rewardsAskCert();
            } else {
                ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
            }
        },
        loginBlock(),
        [](const HTTPError&) { });
}

void VipSystemVC::to_goldCharge()
{
    // Without a user the login flow opens in place of the recharge page.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(RechargeVC::make(), true);
}
