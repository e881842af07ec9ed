#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Fnd {
class Timer;
}
namespace Gfx {
class Image;
}
namespace UI {
class Button;
class TextField;
class View;
}

// The real-name page: the user registers a legal name and an identity-card number with a
// mobile number and an SMS code ("cert_add"). A verified user sees the two values on record
// read-only, unless the page is in re-verification mode (`IsAgainVerify`), which shows the
// whole form. The page loads the user ("get_userinfo") each time it is made and builds
// itself from the reply.
class VerifyRealNameVC : public BaseVC {
public:
    UI_OBJECT(VerifyRealNameVC, BaseVC)

    // The user-defaults key set to "1" after a successful re-verification.
    static constexpr const char* tradeVerifyDefaultsKey = "isShowTradeVerifyRealName";
    static constexpr const char* successNotification = "certificationSuccessNotification";
    // Process-wide counter of this page's resend count-down.
    static constexpr const char* counterName = "VerifyRealNameVC";

    void viewDidLoad() override;

    // The pay channels' real-name gate (their "empty_idcard" reply): when the logged-in user
    // has no real name on record, the page (type 1, back flag "1", a bind block that does
    // nothing) in its own BaseNavVC, presented full screen from `presenter`.
    static void presentForPayment(const std::shared_ptr<UI::ViewController>& presenter);

    // --- Set by the opener.
    // 1 when demanded before a payment; shown and sent the same whatever its value.
    int type { 0 };
    // The page id of the jump that asked for it, or the empty text; sent as "1" or "0".
    Fnd::Str pageId;
    bool IsAgainVerify { false };
    // Runs after a successful verification outside re-verification mode.
    std::function<void()> bindSuccessClick;

    // --- Own state.
    // The legal name and identity number on record ("" until loaded, or when none).
    Fnd::Str name;
    Fnd::Str idstr;
    // Pre-fills the code field.
    Fnd::Str code;
    std::shared_ptr<UI::TextField> nameText;
    std::shared_ptr<UI::TextField> idText;
    std::shared_ptr<UI::TextField> phoneText;
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::Button> codeBtn;
    std::weak_ptr<Fnd::Timer> timer;

    // Neither the name nor the identity number on record is the empty text.
    bool isVerified() const;

    // Loads the user ("get_userinfo") and builds the page from the reply.
    void getUserInfo();
    // Builds the notes and the rows (the whole form unless verified outside re-verification).
    void initSubview();
    // The code button: checks the phone number, then requests a code ("get_code", is_check "3").
    void getCodeByMob();
    // One step of the resend count-down.
    void timerEvent();
    // Sends "cert_add" with the form's values.
    void submit();
    // Pushes the minor-protection policy page.
    void antiAddictionPolicy();

    // Login delegate: loads the user again.
    void loginSuccess() override;

private:
    void submitSucceeded(const Fnd::Json& reply);
    std::shared_ptr<UI::View> inputRow(double y, double width, std::shared_ptr<const Gfx::Image> icon, std::shared_ptr<UI::TextField>& field,
        const Fnd::Str& placeholder, const Fnd::Str& text);
};
