/*
 * Runs a bank card payment in two server steps from a single form. The first step sends the card
 * holder's details, and its reply brings the order id and tells whether the expiry and security
 * code are needed too. The second step pays that order with the SMS code and, if needed, those two
 * values. The order id and the need flag are kept between the steps, so each new code reply
 * replaces what the pay button will submit. The amount must be set before the view loads, because
 * its label is filled only then.
 */
#include "payment/YiLianPayInfoViewController.h"

#include "account/VerifyRealNameVC.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "payment/BankDateChoseView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

UI_REGISTER_CLASS(YiLianPayInfoViewController)

namespace {

Fnd::Str formText(const char* text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

// The server's message goes through the same text conversion as the built-in texts.
void toastFormMessage(const Fnd::Json& reply) { ToolClass::showMessage(formText(ToolClass::dataChangeString(reply["msg"]).c_str())); }

struct FormFieldLook {
    const char* label;
    const char* placeholder;
};

// The position in this table is also the index into m_rows and m_fields. The checks, the request
// arguments and the hidden rows use those indexes directly, so reordering entries here means
// changing them everywhere: 0 to 3 are the holder's details, 4 the SMS code, 5 and 6 the credit
// card values.
const FormFieldLook formFieldLooks[7] = {
    { "银行卡号", "请输入银行卡号" },
    { "姓名", "请输入真实姓名" },
    { "身份证号", "请输入身份证号码" },
    { "手机号", "请输入银行卡预留手机号码" },
    { "验证码", "请输入验证码" },
    { "有效期", "请输入信用卡有效日期(月月/年年)" },
    { "安全码", "请输入信用卡安全码" },
};

const char* const formNoticeText = "温馨提示： \n1.请确保银行卡预留手机号为注册手机号； \n2.绑定银行卡仅支持银联类型银行卡； \n"
                               "3.请确保银行卡为本人所有，绑定他人银行卡则无法成功储值。\n4.银联支付仅支持中国大陆地区的银行卡。";

constexpr double formRowHeight = 42;

}

// Display only; the request sends amountStr itself. "12.5" becomes "￥12.50", while nil or text
// that does not start with a number becomes "￥0.00".
std::string YiLianPayInfoViewController::amountText(const Fnd::Str& amount)
{
    return Fnd::format("￥%.2f", std::atof(amount.isNil() ? "" : amount.utf8().c_str()));
}

// Joins the two values without a separator after dropping every slash: "08/27" and "123" give
// "0827123".
std::string YiLianPayInfoViewController::pwdFrom(const Fnd::Str& expiry, const Fnd::Str& securityCode)
{
    std::string date = expiry.utf8();
    std::erase(date, '/');
    return date + securityCode.utf8();
}

void YiLianPayInfoViewController::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    setTitle(formText("添加银行卡信息并支付"));
    m_yiLianOrderid = Fnd::Str("");
    // "0" means no expiry or security code, which matches the two rows starting hidden. A code
    // reply may change it.
    m_needPwd = Fnd::Str("0");
    m_timerCount = 0;
    initSubview();
}

void YiLianPayInfoViewController::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Leaving the screen wipes the two card values, so they have to be entered again on return. The
// date picker is a subview of the navigation view, not a screen of its own, so opening it does not
// lead here.
void YiLianPayInfoViewController::viewDidDisappear(bool animated)
{
    BaseVC::viewDidDisappear(animated);
    clearCardSecrets();
}

void YiLianPayInfoViewController::clearCardSecrets()
{
    // The fields exist only once initSubview has run, hence the null checks. The other five
    // entries are left as typed.
    if (m_fields[5])
        m_fields[5]->setText(Fnd::Str(""));
    if (m_fields[6])
        m_fields[6]->setText(Fnd::Str(""));
}

void YiLianPayInfoViewController::initSubview()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double top = screen.statusBarHeight() + 44;
    // The buttons belong to this screen and keep their handlers, so a strong reference in a
    // handler would form a cycle and the screen would never be freed.
    std::weak_ptr<YiLianPayInfoViewController> weak = sharedAs<YiLianPayInfoViewController>();

    m_scrollView = UI::ScrollView::make(Gfx::Rect { 0, top, width, screen.height() - top });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->setContentSize({ width, width * 1735 / 750 });
    view()->addSubview(m_scrollView);
    auto* scroll = m_scrollView.get();

    m_iconImg = DetailViews::picture(scroll, { width / 2 - 50, -10, 100, 100 }, UI::Image::named("recharge_type_8"));
    m_payValueLabel = DetailViews::label(scroll, { 0, m_iconImg->frame().maxY() - 10, width, 36 }, {}, Gfx::Font::boldSystem(25), 0x288DFF,
        Gfx::TextAlignment::Center);
    m_payValueLabel->setAttributedText(ToolClass::labelFont(Fnd::Str(amountText(amountStr)), Gfx::Font::system(16), 1, 0));

    double y = m_payValueLabel->frame().maxY() + 20;
    for (int i = 0; i < 7; ++i) {
        // The code row is shorter to leave room for the button beside it: at a width of 375 the
        // row ends at 225 and the button starts at 240.
        const double rowWidth = i == 4 ? 210 : width - 30;
        auto row = DetailViews::box(scroll, { 15, y, rowWidth, formRowHeight }, 0xFFFFFF);
        DetailViews::round(*row, 5);
        DetailViews::border(*row, 0.5, 0xCCCCCC);
        DetailViews::label(row.get(), { 10, 0, 80, formRowHeight }, formText(formFieldLooks[i].label), Gfx::Font::boldSystem(15), 0x222222);
        auto field = UI::TextField::make(Gfx::Rect { 90, 0, rowWidth - 90, formRowHeight });
        field->setPlaceholder(formText(formFieldLooks[i].placeholder));
        field->setFont(Gfx::Font::system(13));
        field->setTextColor(Gfx::Color::rgb(0x333333));
        row->addSubview(field);
        m_rows[i] = row;
        m_fields[i] = field;
        // Rows advance by 52 (42 plus a gap of 10), but only up to the code row. Rows 5 and 6
        // therefore share one position while hidden; showNeedPwdInput gives them their real frames
        // before showing them.
        if (i < 5)
            y = row->frame().maxY() + 10;
    }
    // The expiry and the security code together pay the order: masked, never kept.
    m_fields[5]->setSecureTextEntry(true);
    m_fields[6]->setSecureTextEntry(true);
    m_rows[5]->setHidden(true);
    m_rows[6]->setHidden(true);

    const Gfx::Rect codeRow = m_rows[4]->frame();
    m_getCodeBtn = DetailViews::button(scroll, { width - 135, codeRow.y(), 120, codeRow.height() }, formText("获取验证码"),
        Gfx::Font::system(14), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->getCodeClick();
        });
    m_getCodeBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_getCodeBtn, 5);

    // Over the whole expiry field: the picker instead of the keyboard.
    m_dateBtn = DetailViews::button(m_rows[5].get(), m_fields[5]->frame(), {}, Gfx::Font::system(13), 0x333333, [weak] {
        if (auto self = weak.lock())
            self->setDateStr();
    });
    m_dateBtn->setBackgroundColor(Gfx::Color::clear());

    // Placed right below the code row, as if rows 5 and 6 did not exist; showNeedPwdInput moves it
    // down when they appear.
    m_payBtn = DetailViews::button(scroll, { 15, codeRow.maxY() + 15, width - 30, 50 }, formText("确认支付"), Gfx::Font::boldSystem(15),
        0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->payClick();
        });
    m_payBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_payBtn, 5);

    m_payView_info_label = DetailViews::label(scroll, { 15, m_payBtn->frame().maxY() + 15, width - 30, 80 }, formText(formNoticeText),
        Gfx::Font::system(12), 0x222222);
    m_payView_info_label->setNumberOfLines(0);
    layoutNotice();
}

// Takes its top from the pay button, so it must run again after each move of that button. A needed
// height of 85.3 gives 86, and one of 60 gives 80.
void YiLianPayInfoViewController::layoutNotice()
{
    // 80 high, or more when the five lines need it: none of them is cut off.
    const double width = UI::Screen::main().width() - 30;
    const double needed = m_payView_info_label->sizeThatFits({ width, 10000 }).height;
    m_payView_info_label->setFrame({ 15, m_payBtn->frame().maxY() + 15, width, std::max(80.0, std::ceil(needed)) });
}

void YiLianPayInfoViewController::showNeedPwdInput(const Fnd::Str& needPwd)
{
    const double width = UI::Screen::main().width();
    const Gfx::Rect codeRow = m_rows[4]->frame();
    double payTop = codeRow.maxY() + 15;
    // Anything but "0" counts as needed, including nil and an empty string. payClick uses the same
    // test; if the two differed, it could demand values from hidden rows.
    const bool needed = needPwd.isNil() || needPwd.utf8() != "0";
    m_rows[5]->setHidden(!needed);
    m_rows[6]->setHidden(!needed);
    // With the code row ending at 386, row 5 starts at 396, row 6 at 448 and the pay button at
    // 505. Without the two rows the button goes to 401, also when an earlier reply had moved it
    // down.
    if (needed) {
        m_rows[5]->setFrame({ 15, codeRow.maxY() + 10, width - 30, formRowHeight });
        m_rows[6]->setFrame({ 15, m_rows[5]->frame().maxY() + 10, width - 30, formRowHeight });
        payTop = m_rows[6]->frame().maxY() + 15;
    }
    m_payBtn->setFrame({ 15, payTop, width - 30, 50 });
    layoutNotice();
}

void YiLianPayInfoViewController::getCodeClick()
{
    // One code request at a time: a second tap would make a second order and a second SMS.
    if (m_codeRequesting)
        return;
    static const char* const missing[4] = { "请输入银行卡号！", "请输入姓名！", "请输入身份证号！", "请输入手机号！" };
    // Only the four holder fields are checked, in form order, and the first blank one stops the
    // request with its own message.
    for (int i = 0; i < 4; ++i) {
        if (m_fields[i]->text().isNil() || m_fields[i]->text().utf8().empty()) {
            ToolClass::showMessage(formText(missing[i]));
            return;
        }
    }
    m_codeRequesting = true;
    std::weak_ptr<YiLianPayInfoViewController> weak = sharedAs<YiLianPayInfoViewController>();
    // Each of the three callbacks below must call this, or the flag would stay set and block
    // further code requests.
    auto done = [weak] {
        if (auto self = weak.lock())
            self->m_codeRequesting = false;
    };
    // The ID number (field 2) goes before the name (field 1), unlike their order in the form.
    UserApi::getYiLianCode(payType, amountStr, currency_code, Fnd::Str(""), Fnd::Str(""), m_fields[0]->text(), m_fields[2]->text(),
        m_fields[1]->text(), m_fields[3]->text(),
        [weak, done](const Fnd::Json& reply) {
            // The flag is cleared first; on "ok" codeReply then disables the button, so the
            // count-down takes over the blocking.
            done();
            if (auto self = weak.lock())
                self->codeReply(reply);
        },
        [done](const Fnd::Json&) { done(); }, [done](const HTTPError&) { done(); });
}

void YiLianPayInfoViewController::codeReply(const Fnd::Json& reply)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    if (state == "ok") {
        const Fnd::Json& data = reply["data"];
        // The flag and the order id come from the same reply and are stored together, so payClick
        // submits values that belong to one order.
        m_needPwd = Fnd::Str(ToolClass::dataChangeString(data["NeedPwd"]));
        showNeedPwdInput(m_needPwd);
        m_yiLianOrderid = Fnd::Str(ToolClass::dataChangeString(data["orderid"]));
        if (auto tabs = RootTabBar::current())
            tabs->addRechargeOrder(m_yiLianOrderid.utf8());
        ToolClass::showMessage(formText("验证码已发送，注意查收！"));
        m_timerCount = countdownSeconds;
        // A count-down still running is stopped first; two timers would both decrement
        // m_timerCount and it would run at double speed.
        if (auto running = timer.lock())
            running->invalidate();
        // The repeating timer holds the screen until the count-down ends.
        auto self = sharedAs<YiLianPayInfoViewController>();
        auto started = Fnd::Timer::scheduled(1, true, [self] { self->timerEvent(); });
        timer = started;
        m_getCodeBtn->setUserInteractionEnabled(false);
    } else if (state == "empty_idcard") {
        VerifyRealNameVC::presentForPayment(ToolClass::getCurrentVC());
    } else {
        toastFormMessage(reply);
    }
}

void YiLianPayInfoViewController::timerEvent()
{
    // Decrements before showing, so the start value itself never appears in the title. From 2, the
    // ticks give "重发(1)" and then 0, where the normal title replaces the count at once.
    --m_timerCount;
    m_getCodeBtn->setTitle(Fnd::Str(Fnd::format("%@(%@)", formText("重发"), Fnd::format("%d", m_timerCount))));
    if (m_timerCount > 0)
        return;
    m_timerCount = countdownSeconds;
    // Invalidating ends the repetition and lets go of the timer's strong hold on the screen.
    if (auto running = timer.lock())
        running->invalidate();
    timer.reset();
    m_getCodeBtn->setUserInteractionEnabled(true);
    m_getCodeBtn->setTitle(formText("获取验证码"));
}

void YiLianPayInfoViewController::setDateStr()
{
    // The keyboard may belong to any of the fields, so each one is asked to give it up before the
    // picker appears.
    for (const auto& field : m_fields)
        field->resignFirstResponder();
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto picker = BankDateChoseView::make(UI::Screen::main().bounds());
    // The picker sits in the navigation view, outside this screen's own view, so it holds the
    // field weakly and does nothing if the field is gone.
    std::weak_ptr<UI::TextField> expiry = m_fields[5];
    picker->setChoseDate([expiry](const Fnd::Str& date) {
        if (auto field = expiry.lock())
            field->setText(date);
    });
    // Added to the navigation view so that it also lies over the navigation bar.
    navigation->view()->addSubview(picker);
}

void YiLianPayInfoViewController::payClick()
{
    if (m_fields[4]->text().isNil() || m_fields[4]->text().utf8().empty()) {
        ToolClass::showMessage(formText("请输入验证码！"));
        return;
    }
    // Stays empty when the order needs no expiry and security code, and is sent that way.
    std::string pwd;
    if (m_needPwd.isNil() || m_needPwd.utf8() != "0") {
        if (m_fields[5]->text().utf8().empty() || m_fields[6]->text().utf8().empty()) {
            ToolClass::showMessage(formText("信用卡有效期！"));
            return;
        }
        pwd = pwdFrom(m_fields[5]->text(), m_fields[6]->text());
    }
    // Blocks a second payment request while one is running. Each of the three callbacks re-enables
    // the button; a path without that would leave it dead.
    m_payBtn->setUserInteractionEnabled(false);
    std::weak_ptr<YiLianPayInfoViewController> weak = sharedAs<YiLianPayInfoViewController>();
    auto usable = [weak] {
        if (auto self = weak.lock())
            self->m_payBtn->setUserInteractionEnabled(true);
    };
    UserApi::payGoldYilian(m_yiLianOrderid, m_fields[4]->text(), Fnd::Str(pwd),
        [weak, usable](const Fnd::Json& reply) {
            usable();
            if (auto self = weak.lock())
                self->payReply(reply);
        },
        [usable](const Fnd::Json&) { usable(); }, [usable](const HTTPError&) { usable(); });
}

void YiLianPayInfoViewController::payReply(const Fnd::Json& reply)
{
    const std::string state = ToolClass::dataChangeString(reply["state"]);
    if (state == "ok") {
        // The card values are wiped at once on success, without waiting for the screen to
        // disappear.
        clearCardSecrets();
        ToolClass::showMessage(formText("充值成功"));
        if (auto navigation = navigationController())
            navigation->popToRootViewController(true);
    } else if (state == "empty_idcard") {
        VerifyRealNameVC::presentForPayment(ToolClass::getCurrentVC());
    } else {
        toastFormMessage(reply);
    }
}
