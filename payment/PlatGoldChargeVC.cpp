/*
 * Sells wallet credit: the user picks a preset or typed amount and a payment method, and chargeNow
 * checks both before an order is created on the server. createOrder is shared by the two methods
 * and passes the order's data to a step that opens Alipay or the WeChat cashier app. Results come
 * back in two ways, through the Alipay client's callback and through the "PayResult" notification;
 * both end in a toast, and a paid one also reloads the balance in the header. The selection lives
 * in chooseType, payType and money, which the button handlers keep in step with the highlighting.
 */
#include "payment/PlatGoldChargeVC.h"

#include "screenparts/session/UserHelper.h"
#include "account/VerifyRealNameVC.h"
#include "activities/InviteVC.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTP.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/CashierAppLink.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "platform/render/AttributedText.h"
#include "screenparts/install/VipDownloadFlow.h"
#include "payment/OrderVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AlipayClient.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "screenparts/payment/PayChannelCode.h"

namespace {

constexpr std::uint32_t goldBlue = 0x288DFF;
constexpr std::uint32_t goldDark = 0x333333;
constexpr std::uint32_t goldLine = 0xEEEEEE;
// Five digits cap a typed amount at 99999, the upper end named in the field's placeholder. The
// lower end of 10 is checked in chargeNow, since a shorter text may still be growing while the
// user types.
constexpr std::size_t goldMaxDigits = 5;

std::string goldText(const Fnd::Str& value) { return value.isNil() ? std::string() : value.utf8(); }

void goldToastServerMessage(const Fnd::Json& reply)
{
    ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
}

void goldOutline(UI::View& view, std::uint32_t color)
{
    DetailViews::round(view, 3);
    DetailViews::border(view, 1, color);
}

// Sets both colours for either state, so a button can be switched back and forth without
// remembering how it looked before.
void goldLook(UI::Button& button, bool chosen)
{
    button.setBackgroundColor(Gfx::Color::rgb(chosen ? goldBlue : 0xFFFFFF));
    button.setTitleColor(Gfx::Color::rgb(chosen ? 0xFFFFFF : goldDark));
}

// The field takes digits only (number pad).
std::size_t goldUnits(const std::string& value) { return value.size(); }

}

void PlatGoldChargeVC::init()
{
    std::weak_ptr<PlatGoldChargeVC> weak = sharedAs<PlatGoldChargeVC>();
    // The observer captures the page weakly, so the registration does not keep a closed page
    // alive, and a notification that arrives afterwards does nothing.
    Fnd::NotificationCenter::defaultCenter().addObserver(std::weak_ptr<const void>(weak), "PayResult", nullptr,
        [weak](const Fnd::Notification& note) {
            if (auto self = weak.lock())
                self->PayResult(note.userInfo);
        });
}

void PlatGoldChargeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // The starting choice: chooseType 1 is a preset amount (2 is the typed one), payType 2 is
    // Alipay (1 is WeChat). These values have to agree with what is highlighted below, the button
    // for 100 and the Alipay button.
    chooseType = 1;
    payType = 2;
    money = Fnd::Str("100");
    setTitle(Fnd::Str(DetailTexts::home(51)));
    view()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));

    const double W = UI::Screen::main().width();
    mainScroll = UI::ScrollView::make(view()->bounds());
    startBelowNavigationBar(*mainScroll);
    mainScroll->setContentSize({ W, 510 });
    view()->addSubview(mainScroll);
    chargeView = DetailViews::box(mainScroll.get(), { 0, 0, W, 510 }, 0xF2F2F2);
    auto* content = chargeView.get();
    buildHeader(*content, W);

    // y runs down the page as the upper edge of the next section, starting just under the header's
    // line at 40. At the end it stands at 404.5 and the last note ends at 444.5, inside the fixed
    // content height of 510.
    double y = 40.5;
    DetailViews::label(content, { 10, y + 10, 100, 20 }, Fnd::Str("请选择充值面额"), Gfx::Font::boldSystem(14), goldDark);
    DetailViews::label(content, { W - 150, y + 10, 140, 20 }, Fnd::Str("（1钱包=1人民币）"), Gfx::Font::system(14), goldDark,
        Gfx::TextAlignment::Right);
    y += 40;
    std::weak_ptr<PlatGoldChargeVC> weak = sharedAs<PlatGoldChargeVC>();
    // Three columns with margins and gaps of 10, so 40 points are taken off first. Button 4 falls
    // in column 1 of row 1: on a 375-point screen it starts at about x = 131.7, 60 points below
    // the first row.
    const double amountWidth = (W - 40) / 3;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const int tag = firstAmountTag + static_cast<int>(i);
        Gfx::Rect frame { 10 + (amountWidth + 10) * static_cast<double>(i % 3), y + 60 * static_cast<double>(i / 3), amountWidth, 50 };
        auto button = DetailViews::button(content, frame, Fnd::Str(std::to_string(amounts[i])), Gfx::Font::system(14), goldDark, [weak, tag] {
            if (auto self = weak.lock())
                self->btnClick(tag);
        });
        // The tag is firstAmountTag plus the position in amounts; btnClick subtracts it again to
        // find the amount.
        button->setTag(tag);
        goldOutline(*button, goldLine);
        goldLook(*button, amounts[i] == 100);
        m_amountButtons[i] = button;
    }
    // Leaves room for two rows of 60 points; a third row of amounts would run into the custom
    // field.
    y += 120;
    m_customBox = DetailViews::box(content, { 10, y, W - 20, 50 }, 0xFFFFFF);
    m_customBox->setTag(customBoxTag);
    goldOutline(*m_customBox, goldLine);
    m_zdyText = UI::TextField::make({ 0, 10, W - 20, 30 });
    m_zdyText->setKeyboardType(UI::KeyboardType::NumberPad);
    m_zdyText->setFont(Gfx::Font::system(14));
    m_zdyText->setTextAlignment(Gfx::TextAlignment::Center);
    m_zdyText->setPlaceholder(Fnd::Str("自定义金额（10-99999）"));
    // Touching the field already switches to the typed amount: its border turns blue and the
    // presets lose their highlight before anything is entered.
    m_zdyText->shouldBeginEditing = [weak](UI::TextField&) {
        if (auto self = weak.lock()) {
            self->chooseType = 2;
            self->m_customBox->layer().setBorderColor(Gfx::Color::rgb(goldBlue));
            for (auto& button : self->m_amountButtons)
                goldLook(*button, false);
        }
        return true;
    };
    // Once the page is gone the edit is allowed, as there is nothing left to check it against.
    m_zdyText->shouldChangeCharacters = [weak](UI::TextField& field, Gfx::TextRange range, const std::string& replacement) {
        auto self = weak.lock();
        return !self || self->shouldChangeCharacters(goldText(field.text()), range.length, replacement);
    };
    m_zdyText->didEndEditing = [weak](UI::TextField& field) {
        if (auto self = weak.lock())
            self->money = field.text();
    };
    m_zdyText->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->textFieldDidChange();
    }, UI::ControlEventEditingChanged);
    m_customBox->addSubview(m_zdyText);
    y += 60;

    DetailViews::box(content, { 0, y, W, 0.5 }, goldLine);
    DetailViews::label(content, { 10, y + 10, W - 20, 20 }, Fnd::Str("选择支付方式"), Gfx::Font::system(13), goldDark);
    y += 40;
    // Two buttons with outer margins of 10 and a gap of 20: at a width of 375 each is 167.5 wide
    // and the second runs from 197.5 to 365.
    const double payWidth = (W - 40) / 2;
    auto payButton = [&](double x, int tag, const std::string& title, const char* icon) {
        auto button = DetailViews::button(content, { x, y, payWidth, 30 }, Fnd::Str(title), Gfx::Font::system(14), goldDark, [weak, tag] {
            if (auto self = weak.lock())
                self->btnClick1(tag);
        });
        button->setTag(tag);
        button->setBackgroundColor(Gfx::Color::rgb(0xFFFFFF));
        // Moves the title to the right of the icon, which covers 20 to 40 inside the button.
        button->setTitleEdgeInsets({ 0, 40, 0, 0 });
        goldOutline(*button, goldLine);
        DetailViews::picture(button.get(), { 20, 5, 20, 20 }, UI::Image::named(icon));
        return button;
    };
    m_alipayButton = payButton(10, alipayTag, PayChannelCode::payTypeText(19), "bt_mine_zfb");
    m_weChatButton = payButton(30 + payWidth, weChatTag, PayChannelCode::payTypeText(0), "bt_mine_wx");
    // Must come after both buttons exist, because btnClick1 goes through the two of them without a
    // null test.
    btnClick1(alipayTag);
    y += 50;

    m_confirmButton = DetailViews::button(content, { 10, y, W - 20, 44 }, Fnd::Str("确认支付"), Gfx::Font::system(15), 0xFFFFFF, [weak] {
        if (auto self = weak.lock())
            self->chargeNow();
    });
    m_confirmButton->setBackgroundColor(Gfx::Color::rgb(goldBlue));
    DetailViews::round(*m_confirmButton, 3);
    y += 54;
    DetailViews::label(content, { 10, y, W - 20, 20 }, Fnd::Str("*钱包说明：不会过期，可充值本App里的任意游戏；"), Gfx::Font::system(12), goldDark);
    DetailViews::label(content, { 10, y + 20, W - 20, 20 }, Fnd::Str("*充值游戏方法：游戏内充值，选择“钱包支付”。"), Gfx::Font::system(12), goldDark);
}

void PlatGoldChargeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void PlatGoldChargeVC::buildHeader(UI::View& content, double width)
{
    auto user = TempData::getuserdata();
    DetailViews::picture(&content, { 10, 10, 20, 20 }, UI::Image::named("bt_mine_user"));
    DetailViews::label(&content, { 40, 10, 2 * (width - 60) / 3, 20 }, Fnd::Str(Fnd::format("用户名 %@", user ? goldText(user->username) : "")),
        Gfx::Font::system(13), goldDark);
    // The balance label and its icon start without a real position; setGoldText at the end gives
    // both their frames, so it has to run after they are made.
    m_goldLab = DetailViews::label(&content, { 0, 10, 0, 20 }, Fnd::Str(""), Gfx::Font::system(13), goldDark);
    m_img2 = DetailViews::picture(&content, { 0, 10, 20, 20 }, UI::Image::named("bt_mine_gold"));
    DetailViews::box(&content, { 0, 40, width, 0.5 }, goldLine);
    setGoldText(user ? goldText(user->pingtaibi) : std::string(), false);
}

void PlatGoldChargeVC::setGoldText(const std::string& coins, bool highlighted)
{
    const double W = UI::Screen::main().width();
    const std::string value = Fnd::format("钱包 %@", coins);
    const auto font = Gfx::Font::system(13);
    double labelWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(value), font, W, 0.5, 0).width;
    // The balance gets at most a third of the width left after 60 points, 105 on a 375-point
    // screen. The label then starts at 260 and the icon at 230, which leaves 10 points between
    // them.
    labelWidth = std::min(labelWidth, (W - 60) / 3);
    m_goldLab->setFrame({ W - 10 - labelWidth, 10, labelWidth, 20 });
    if (highlighted) {
        Gfx::TextAttributes plain;
        plain.font = font;
        plain.color = Gfx::Color::rgb(goldDark);
        Gfx::AttributedText attributed(value, plain);
        Gfx::TextAttributes red;
        red.color = Gfx::Color::rgb(0xFF0000);
        // Skips the two characters of 钱包 and the space, so that only the amount turns red. A
        // change to the format text above needs a change of this 3.
        attributed.addAttributes({ 3, attributed.length() - 3 }, red);
        m_goldLab->setAttributedText(attributed);
    } else {
        m_goldLab->setText(Fnd::Str(value));
    }
    m_img2->setFrame({ m_goldLab->frame().minX() - 30, 10, 20, 20 });
}

void PlatGoldChargeVC::btnClick(int tag)
{
    // The cast lets one comparison cover both ends: a tag below firstAmountTag gives a negative
    // number, which becomes a huge unsigned index and is refused like one that is too large.
    const std::size_t index = static_cast<std::size_t>(tag - firstAmountTag);
    if (index >= amounts.size())
        return;
    chooseType = 1;
    money = Fnd::Str(std::to_string(amounts[index]));
    for (std::size_t i = 0; i < amounts.size(); ++i)
        goldLook(*m_amountButtons[i], i == index);
    m_customBox->layer().setBorderColor(Gfx::Color::rgb(goldLine));
}

void PlatGoldChargeVC::btnClick1(int tag)
{
    // Any tag other than Alipay's selects WeChat.
    payType = tag == alipayTag ? 2 : 1;
    for (auto& button : { m_alipayButton, m_weChatButton }) {
        const bool chosen = button->tag() == tag;
        button->layer().setBorderColor(Gfx::Color::rgb(chosen ? goldBlue : goldLine));
        button->setTitleColor(Gfx::Color::rgb(chosen ? goldBlue : goldDark));
    }
}

bool PlatGoldChargeVC::shouldChangeCharacters(const std::string& current, std::size_t replacedLength, const std::string& replacement)
{
    // Deletions pass at once, even when they leave a zero in front.
    if (replacement.empty())
        return true;
    // Length after the edit: what is there, less the replaced part, plus the new text. Replacing 2
    // digits of "1234" by "567" gives 4 - 2 + 3 = 5 and passes; adding one digit to "12345" gives
    // 6 and is refused.
    if (goldUnits(current) - replacedLength + goldUnits(replacement) > goldMaxDigits)
        return false;
    // Tests only the first entry into an empty field, so "0" is refused there while "100" can be
    // typed freely.
    if (current.empty() && replacement.starts_with("0")) {
        ToolClass::showMessage(Fnd::Str("第一个数字不能为0"));
        return false;
    }
    return true;
}

void PlatGoldChargeVC::textFieldDidChange()
{
    const std::string value = goldText(m_zdyText->text());
    // A second limit, applied to the text after the change: "1234567" is cut to "12345". The cut
    // text has exactly the permitted length, so running this again would change nothing.
    if (goldUnits(value) > goldMaxDigits)
        m_zdyText->setText(Fnd::Str(value.substr(0, goldMaxDigits)));
}

void PlatGoldChargeVC::chargeNow()
{
    auto user = TempData::getuserdata();
    // Without a stored user or a real name no order is made and the verification page opens
    // instead. Its success callback is empty, so this page does not resume the charge; the user
    // confirms again.
    if (!user || goldText(user->real_name).empty()) {
        auto verify = VerifyRealNameVC::make();
        verify->IsAgainVerify = false;
        verify->type = 1;
        verify->bindSuccessClick = [] { };
        if (auto navigation = navigationController())
            navigation->pushViewController(verify, true);
        return;
    }
    // Read from the field itself, because the confirm button can be tapped while editing is still
    // going on and didEndEditing has not yet stored the text.
    if (chooseType == 2)
        money = m_zdyText->text();
    else if (chooseType == 0) {
        ToolClass::showMessage(Fnd::Str("请选择支付金额"));
        return;
    }
    if (payType == 0) {
        ToolClass::showMessage(Fnd::Str("请选择支付方式"));
        return;
    }
    // The number serves the limit checks; the order itself is sent with money as text.
    const long amount = Fnd::Json(money).intValue();
    if (amount < 10) {
        ToolClass::showMessage(Fnd::Str("钱包数量10元起充"));
        return;
    }
    if (payType == 2)
        alipay();
    else if (payType == 1) {
        // WeChat has a lower ceiling than the field allows: 49999 passes and 50000 is refused,
        // while Alipay takes up to the field's five digits.
        if (amount < 50000)
            weixinPay();
        else
            ToolClass::showMessage(Fnd::Str("微信支付金额不可大于49999"));
    }
}

// Creates the order and runs step only for a reply whose state is "ok"; any other state shows the
// server's message. The order number is stored before step runs, so step can rely on it. A
// rejected session leads to the login, if the page still exists.
void PlatGoldChargeVC::createOrder(std::int32_t paytype, std::function<void(PlatGoldChargeVC&, const Fnd::Json& data)> step)
{
    // The order's reply keeps the page alive until it has run.
    auto self = sharedAs<PlatGoldChargeVC>();
    std::weak_ptr<PlatGoldChargeVC> weak = self;
    UserApi::buyPlatGold(paytype, money, Fnd::Str("CNY"), Fnd::Str("0"), Fnd::Str("app"),
        [self, step = std::move(step)](const Fnd::Json& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                goldToastServerMessage(reply);
                return;
            }
            const Fnd::Json& data = reply["data"];
            self->out_trade_no = Fnd::Str(ToolClass::dataChangeString(data["out_trade_no"]));
            step(*self, data);
        },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}

void PlatGoldChargeVC::alipay()
{
    // This 2 is the order's paytype, a different numbering from the page's payType: Alipay happens
    // to be 2 in both, but WeChat is 1 on the page and 3 in the order.
    createOrder(2, [](PlatGoldChargeVC& page, const Fnd::Json& data) {
        auto self = page.sharedAs<PlatGoldChargeVC>();
        Svc::AlipayClient::shared().payOrder(ToolClass::dataChangeString(data["pay_str"]), ApiFunc::getAppSchemeUrl(),
            [self](const Fnd::Json& result) {
                // Only the client's paid status counts as success; every other status, a cancelled
                // payment included, gives the failure toast.
                if (ToolClass::dataChangeString(result["resultStatus"]) == Svc::AlipayClient::paidStatus) {
                    self->paidToast();
                    self->setGold();
                } else {
                    self->failedToast();
                }
            });
    });
}

void PlatGoldChargeVC::weixinPay()
{
    createOrder(3, [](PlatGoldChargeVC& page, const Fnd::Json& data) {
        const Fnd::Str plugIn(ToolClass::dataChangeString(data["wx_plug_url"]));
        // The launch address is put together from the order's package and wx_url and the app's own
        // scheme. It is optional: without one the step ends here, and nothing is opened.
        auto link = CashierAppLink::launchAddress(Fnd::Str(ToolClass::dataChangeString(data["package"])),
            Fnd::Str(ToolClass::dataChangeString(data["wx_url"])), ApiFunc::getAppSchemeUrl());
        if (!link) {
            Fnd::log("info1: no valid cashier-app scheme");
            return;
        }
        Fnd::log(Fnd::format("info1 %@", HTTP::loggableURL(*link)));
        auto& application = Fnd::Application::shared();
        // If the cashier app cannot be opened, the user is offered an installation: through the
        // VIP download flow in the VIP app type, otherwise through a question that uses the
        // order's plug-in address. Opening the app reports no result here; only a "PayResult"
        // notification brings one to the page.
        if (application.canOpenURL(*link)) {
            application.openURL(*link);
            return;
        }
        if (ApiFunc::isAppTypeVip())
            page.getDownloadInfo1();
        else
            page.offerPlugIn(plugIn);
    });
}

void PlatGoldChargeVC::offerPlugIn(const Fnd::Str& installLink)
{
    auto alert = UI::AlertController::make(Fnd::Str(DetailTexts::recharge(22)), Fnd::Str("将为您下载安装最新微信收银插件，可以吗？"),
        UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str("不可以"), UI::AlertActionStyle::Cancel, nullptr));
    // Copied out of the argument, so the alert's action needs neither the page nor the order's
    // data when the user answers.
    const std::string link = goldText(installLink);
    alert->addAction(UI::AlertAction::make(Fnd::Str("朕准了"), UI::AlertActionStyle::Default, [link](UI::AlertAction&) {
        InstallLink::install(link, false);
    }));
    presentViewController(alert, true);
}

void PlatGoldChargeVC::getDownloadInfo1()
{
    auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Cashier, Fnd::Str(VipDownloadFlow::cashierGameId));
    // Has to be set before the carrier is moved into the flow on the next line.
    carrier.okQuestion = VipDownloadFlow::OkQuestion::Plain;
    VipDownloadFlow::getDownloadInfo1(std::move(carrier));
}

// Takes the text between the first and the second equals sign, or up to the end if there is no
// second, and requires it to be exactly "0". "a=0" and "a=0=b" are paid; "a=1", "a=00" and a text
// without an equals sign are not.
bool PlatGoldChargeVC::isPaidResult(const std::string& result)
{
    const auto equals = result.find('=');
    if (equals == std::string::npos)
        return false;
    const auto next = result.find('=', equals + 1);
    return result.substr(equals + 1, next == std::string::npos ? std::string::npos : next - equals - 1) == "0";
}

void PlatGoldChargeVC::PayResult(const Fnd::Json& userInfo)
{
    if (isPaidResult(Fnd::format("%@", userInfo["result"]))) {
        setGold();
        paidToast();
    } else {
        failedToast();
    }
}

void PlatGoldChargeVC::paidToast() { ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(438))); }

void PlatGoldChargeVC::failedToast() { ToolClass::showMessage(Fnd::Str(DetailTexts::recharge(45))); }

void PlatGoldChargeVC::setGold()
{
    std::weak_ptr<PlatGoldChargeVC> weak = sharedAs<PlatGoldChargeVC>();
    UserApi::getUserInfo(
        [weak](const Fnd::Json& reply) {
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                // A reply other than "ok" drops the stored user and leaves the balance label as it
                // was.
                TempData::setuserdata(nullptr);
                return;
            }
            auto model = UserModel::modelWithDict(reply["data"]);
            UserHelper::getUserInfo();
            // The label exists only after viewDidLoad, so this also covers a result that reaches a
            // page whose view has not been loaded. The new balance is drawn in red, unlike the one
            // shown at the start.
            if (auto self = weak.lock(); self && self->m_goldLab)
                self->setGoldText(goldText(model->pingtaibi), true);
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void PlatGoldChargeVC::chargeSuccView_to_detail(std::int32_t which)
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Only showRecord leads to the orders; any other value opens the invitation page, as to_invite
    // does.
    if (which == ChargeSuccViewDelegate::showRecord)
        navigation->pushViewController(OrderVC::make(), true);
    else
        navigation->pushViewController(InviteVC::make(), true);
}

void PlatGoldChargeVC::to_invite()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(InviteVC::make(), true);
}
