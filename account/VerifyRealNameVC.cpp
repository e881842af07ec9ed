/*
 * Shows the real-name form, sends what was entered and reports a success to whoever opened the
 * page. viewDidLoad only asks the server for the stored name and ID number; the form is built in
 * the reply, because those values decide which fields are locked and whether the phone, code and
 * submit controls exist. submit then combines stored and typed values, and submitSucceeded either
 * closes a repeated verification or refreshes the user, runs the callback and goes back. Both
 * requests have a callback that leads to login, and loginSuccess loads the stored data again.
 */
#include "account/VerifyRealNameVC.h"

#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/session/UserHelper.h"
#include "screenparts/session/CodeCountdown.h"
#include "account/realname/AccountNoteLabel.h"
#include "account/realname/AntiAddictionPolicyVC.h"
#include "api/facades/UserApi.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

// Screens of other subsystems open this page by its class name.
UI_REGISTER_CLASS(VerifyRealNameVC)

namespace {

std::string verifyTableText(const TextArrayRef& table, size_t index, const char* fallback)
{
    // A missing table or a short one gives the fallback: index 31 needs at least 32 entries.
    if (!table || index >= table->size())
        return fallback;
    return (*table)[index];
}

// A value of the reply as text; a missing or null value is the empty text.
Fnd::Str verifyReplyText(const Fnd::Json& value)
{
    if (value.isNullOrMissing())
        return Fnd::Str("");
    return Fnd::Str(ToolClass::dataChangeString(value));
}

CodeCountdown::Options verifyCountdownOptions()
{
    // getCodeByMob and timerEvent both take their options from here, so the two stay on the same
    // counter.
    return { VerifyRealNameVC::counterName, "3", CodeCountdown::asciiTitleFormat, CodeCountdown::Colours::Plain };
}

}

void VerifyRealNameVC::presentForPayment(const std::shared_ptr<UI::ViewController>& presenter)
{
    auto user = TempData::getuserdata();
    // Only a known, non-empty real name skips the page. With no user at all the page still opens.
    if (user && !user->real_name.isNil() && !user->real_name.utf8().empty())
        return;
    auto verify = VerifyRealNameVC::make();
    verify->type = 1;
    verify->backFlag = Fnd::Str("1");
    verify->bindSuccessClick = [] { };
    auto navigation = BaseNavVC::make(verify);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // Without a presenter nothing is shown, and the new screens are released when this method
    // returns.
    if (presenter)
        presenter->presentViewController(navigation, true);
}

void VerifyRealNameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(ZMChineseConvert::languageAutoConvert("实名认证"));
    view()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    // Later tests compare name and idstr with "" to tell a stored value from one still to be
    // typed, so both start out as empty text.
    name = "";
    idstr = "";
    code = "";
    getUserInfo();
}

bool VerifyRealNameVC::isVerified() const { return name != "" && idstr != ""; }

void VerifyRealNameVC::getUserInfo()
{
    // Keeps the page alive until the reply arrives, even if it has been closed by then.
    auto self = sharedAs<VerifyRealNameVC>();
    UserApi::getUserInfo(
        [self](const Fnd::Json& reply) {
            if (reply["state"].str() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(reply["msg"].str()));
                return;
            }
            const auto& data = reply["data"];
            // Without a data object the form is not built, so the page shows no input rows.
            if (!data.isObject())
                return;
            // Both values have to be in place before initSubview, which fills and locks the fields
            // from them.
            self->name = verifyReplyText(data["real_name"]);
            self->idstr = verifyReplyText(data["idcard"]);
            self->initSubview();
        },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

std::shared_ptr<UI::View> VerifyRealNameVC::inputRow(double y, double width, std::shared_ptr<const Gfx::Image> icon,
    std::shared_ptr<UI::TextField>& field, const Fnd::Str& placeholder, const Fnd::Str& text)
{
    auto& screen = UI::Screen::main();
    auto row = UI::View::make({ screen.fit(16), y, width, screen.fit(50) });
    row->setBackgroundColor(Gfx::Color::whiteColor());
    row->layer().setCornerRadius(screen.fit(8));
    auto image = UI::ImageView::make({ 5, 12.5, 25, 25 });
    image->setImage(std::move(icon));
    row->addSubview(image);
    // The icon ends at 5 + 25 = 30, so the field starts at 35. It is stored through the reference
    // into the caller's member, where submit and getCodeByMob later read it; the returned row
    // gives the caller the position for the next one.
    field = UI::TextField::make({ image->frame().maxX() + 5, 0, screen.width() - 140, 50 });
    field->setPlaceholder(ZMChineseConvert::languageAutoConvert(placeholder));
    field->setFont(Gfx::Font::system(15));
    field->setTextColor(Gfx::Color::rgb(0x333333));
    field->setText(text);
    row->addSubview(field);
    view()->addSubview(row);
    return row;
}

void VerifyRealNameVC::initSubview()
{
    auto& screen = UI::Screen::main();
    auto& texts = LanguageManage::shared();
    double W = screen.width();
    double T = screen.statusBarHeight() + 44;
    double x = screen.fit(16);
    double width = W - screen.fit(32);
    auto dark = Gfx::Color::rgb(0x222222);
    std::weak_ptr<VerifyRealNameVC> weak = sharedAs<VerifyRealNameVC>();
    // Turns a member function into a button handler that does nothing once the page is gone. The
    // page owns the buttons through its view, so a strong capture would keep it alive forever.
    auto action = [weak](void (VerifyRealNameVC::*member)()) {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    };

    auto heading = UI::Label::make({ x, T + screen.fit(15), width, screen.fit(20) });
    heading->setNumberOfLines(0);
    heading->setFont(Gfx::Font::boldSystem(screen.fit(14)));
    heading->setTextColor(dark);
    heading->setText(ZMChineseConvert::languageAutoConvert("应国家相关法律，请进行实名认证："));
    view()->addSubview(heading);

    // The first note links to the policy page: its "《防沉迷政策》" (7 units from 40) is blue,
    // and a transparent button over the note opens the page.
    auto note1 = AccountNoteLabel::make("", Gfx::Font::system(screen.fit(12)), dark, x, heading->frame().maxY() + screen.fit(5), width);
    Fnd::Str noteText = ZMChineseConvert::languageAutoConvert(
        "1.根据国家未成年防沉迷政策要求，将限制未成年人每日游戏时间，充值等，详细请查看《防沉迷政策》;");
    // The range is a fixed position, not a search: the title's opening mark is at index 40 when
    // counting from 0. A change to the wording before it, or a conversion that alters its length,
    // has to move the 40 as well.
    note1->setAttributedText(ToolClass::labelColor(noteText, Gfx::Color::rgb(0x288DFF), 7, 40));
    // The label was made with empty text, so its height must be fitted after the text is set. The
    // button below and the following notes read this frame.
    AccountNoteLabel::fitHeight(*note1);
    view()->addSubview(note1);
    // Added after the note, so it lies on top and takes the touches. A note 30 high gets a button
    // 36 high.
    auto policy = UI::Button::make({ x, note1->frame().y(), note1->frame().width(), 1.2 * note1->frame().height() });
    policy->setBackgroundColor(Gfx::Color::clear());
    policy->addTarget(weak, action(&VerifyRealNameVC::antiAddictionPolicy), UI::ControlEventTouchUpInside);
    view()->addSubview(policy);

    const char* notes[] = {
        "2.根据国家相关法律规定，游戏用户需进行实名认证。实名信息仅作认证不会泄露给他人。请如实填写信息。未实名认证将会影响正常游戏体验。",
        "3.未实名用户将禁止体验游戏，请尽快进行实名认证。如遇无法实名问题，请联系平台客服。",
        "4.未成年身份信息进行实名认证无效哟~",
    };
    // Carries the lower edge from note to note, so a note that wraps onto more lines pushes down
    // everything after it, including the input rows.
    double bottom = note1->frame().maxY();
    for (const char* text : notes) {
        auto note = AccountNoteLabel::make(text, Gfx::Font::system(12), dark, x, bottom + screen.fit(5), width);
        view()->addSubview(note);
        bottom = note->frame().maxY();
    }

    auto nameRow = inputRow(bottom + 20, width, UI::Image::named("realname_icon01"), nameText,
        verifyTableText(texts.bindTextData, 31, "请输入真实姓名"), name);
    // A value the server already has is shown but cannot be edited; an empty one is left open for
    // typing.
    nameText->setEnabled(name == "");
    auto idRow = inputRow(nameRow->frame().maxY() + screen.fit(10), width, UI::Image::named("realname_icon02"), idText,
        verifyTableText(texts.bindTextData, 32, "请输入身份证号码"), idstr);
    idText->setEnabled(idstr == "");

    // A verified user sees just the two locked rows. phoneText, codeText and codeBtn are not
    // created on this path, which is why the methods below test the fields for null. With
    // IsAgainVerify set the rest of the form is built as well.
    if (isVerified() && !IsAgainVerify)
        return;

    auto phoneRow = inputRow(idRow->frame().maxY() + screen.fit(10), width, UI::Image::named("realname_icon03"), phoneText, "请输入手机号", "");
    // Narrower by the 110 of the code button and the gap of 13, so the button ends level with the
    // other rows: for a width of 343 that is 220 + 13 + 110.
    auto codeRow = inputRow(phoneRow->frame().maxY() + screen.fit(10), width - 110 - 13, UI::Image::named("realname_icon04"), codeText,
        "请输入验证码", code);

    codeBtn = UI::Button::make({ codeRow->frame().maxX() + 13, codeRow->frame().y(), 110, 50 });
    CodeCountdown::applyLook(*codeBtn, CodeCountdown::Look::BluePill, ZMChineseConvert::languageAutoConvert("获取验证码"));
    // Colour and font come after applyLook so that they hold over whatever the look has set.
    codeBtn->setTitleColor(Gfx::Color::whiteColor());
    codeBtn->titleLabel()->setFont(Gfx::Font::system(13));
    codeBtn->addTarget(weak, action(&VerifyRealNameVC::getCodeByMob), UI::ControlEventTouchUpInside);
    view()->addSubview(codeBtn);

    auto submitBtn = UI::Button::make({ x, codeRow->frame().maxY() + screen.fit(30), width, 50 });
    submitBtn->setTitle(ZMChineseConvert::languageAutoConvert(verifyTableText(texts.homeTextData, 170, "提交")));
    submitBtn->setTitleColor(Gfx::Color::whiteColor());
    submitBtn->titleLabel()->setFont(Gfx::Font::system(15));
    submitBtn->layer().setCornerRadius(8);
    submitBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    submitBtn->addTarget(weak, action(&VerifyRealNameVC::submit), UI::ControlEventTouchUpInside);
    view()->addSubview(submitBtn);
}

void VerifyRealNameVC::getCodeByMob()
{
    // A missing field gives a default text, which the first check below is meant to stop.
    Fnd::Str mobile = phoneText ? phoneText->text() : Fnd::Str();
    if (!Fnd::isValidText(mobile)) {
        ToolClass::showMessage("请输入手机号!");
        return;
    }
    // Same limit as on the mobile login screen: 10 units are refused, 11 are accepted.
    if (Fnd::Text16::length(mobile.utf8()) <= 10) {
        ToolClass::showMessage("请输入正确的手机号!");
        return;
    }
    // The keyboard is put away only once the number has passed, so after a toast the user can go
    // on typing.
    phoneText->resignFirstResponder();
    if (codeText)
        codeText->resignFirstResponder();
    CodeCountdown::getCode(sharedAs<VerifyRealNameVC>(), mobile, verifyCountdownOptions());
}

void VerifyRealNameVC::timerEvent() { CodeCountdown::timerEvent(*this, verifyCountdownOptions()); }

void VerifyRealNameVC::submit()
{
    auto typed = [](const std::shared_ptr<UI::TextField>& field) { return field ? field->text() : Fnd::Str(); };
    // A stored value wins over its field, so in a repeated verification the known name and ID
    // number are sent again unchanged. A field that was never created gives a default text instead
    // of a null access.
    Fnd::Str realName = name != "" ? name : typed(nameText);
    Fnd::Str idcard = idstr != "" ? idstr : typed(idText);
    Fnd::Str mobile = typed(phoneText);
    Fnd::Str smsCode = typed(codeText);
    // Everything but "1" is sent as "0". The member itself is changed, so a second submit sends
    // the same value.
    if (!(Fnd::isValidText(pageId) && pageId == "1"))
        pageId = "0";
    // Needs both conditions: a repeated verification with no stored name is sent as "0", like a
    // first one.
    Fnd::Str modify = IsAgainVerify && name != "" ? "1" : "0";

    auto self = sharedAs<VerifyRealNameVC>();
    UserApi::verifyUserRealName(realName, idcard, mobile, smsCode, modify, pageId,
        [self](const Fnd::Json& reply) {
            if (reply["state"].str() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(reply["msg"].str()));
                return;
            }
            self->submitSucceeded(reply);
        },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

void VerifyRealNameVC::submitSucceeded(const Fnd::Json& reply)
{
    // A repeated verification ends here: it leaves its mark in the user defaults and closes the
    // page, without the user refresh, the callback or the notification used for a first one.
    if (IsAgainVerify) {
        Fnd::UserDefaults::standard().setString(tradeVerifyDefaultsKey, "1");
        dismissViewController(true);
        return;
    }
    UserHelper::getUserInfo();
    // The callback is optional and runs before the page goes back.
    if (bindSuccessClick)
        bindSuccessClick();
    // The request's callback still holds this object, so the code below can go on after the page
    // has been closed.
    back();
    const auto& data = reply["data"];
    std::string amount = ToolClass::dataChangeString(data["amount"]);
    std::string openPop = ToolClass::dataChangeString(data["open_pop"]);
    // The amount is posted only when the reply asks for it with "1". That happens after back(), so
    // observers are called once closing has been started.
    if (openPop == "1")
        Fnd::NotificationCenter::defaultCenter().post(successNotification, nullptr, Fnd::Json::object({ { "amount", amount } }));
}

void VerifyRealNameVC::antiAddictionPolicy()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(AntiAddictionPolicyVC::make(), true);
}

// The stored name and ID number belong to the account, so they are requested again after a login
// instead of being kept.
void VerifyRealNameVC::loginSuccess() { getUserInfo(); }

OPEN_SCREEN_WITH(verifyRealName, VerifyRealNameVC, [](std::int32_t type, const Fnd::Str& pageId) -> std::shared_ptr<BaseVC> {
    auto screen = VerifyRealNameVC::make();
    // Both values are set before the screen is handed over; submit later reduces pageId to "1" or
    // "0".
    screen->type = type;
    screen->pageId = pageId;
    return screen;
})
