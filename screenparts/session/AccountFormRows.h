#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class Label;
class TextField;
class View;
class ViewController;
}

// The building blocks of the account screens: input rows, the password eye, the agreement
// line with its tick and three links, the close button of the two login screens and the
// customer-service link. Colours and sizes are the account screens' own. Never instantiated.
class AccountFormRows {
public:
    AccountFormRows() = delete;

    // Colours of the account screens.
    static constexpr std::uint32_t actionBlue = 0x288DFF;
    static constexpr std::uint32_t disabledGrey = 0xCBCBCB;
    static constexpr std::uint32_t linkGrey = 0x999999;
    static constexpr std::uint32_t separatorColor = 0xEEEEEE;
    static constexpr std::uint32_t textColor = 0x333333;

    // --- Input row with an icon (`createView:image:`). A white view (0, 0, screen width,
    // height) with the icon at x 12, vertically centred, 22 by 22, and a separator 0.5 high
    // and as wide as the screen at y = height - 1. The caption is not shown. `scaled`: the
    // height and the icon geometry are design values (× screen width / 375); otherwise
    // fixed points. The screen then sets the row's frame and adds its field.
    static std::shared_ptr<UI::View> createView(
        const Fnd::Str& caption, std::string_view imageName, double height = 50, bool scaled = false);
    // The same with the icon's picture (name it with a literal at the call site, so
    // the placeholder artwork script sees the name).
    static std::shared_ptr<UI::View> createView(
        const Fnd::Str& caption, std::shared_ptr<const Gfx::Image> icon, double height = 50, bool scaled = false);

    // --- Input row with a caption (`createView:`). A view (0, 0, screen width, 40), corner
    // radius 3, with a label (5, 0, labelWidth, 40), system 13, 0x333333, showing the caption.
    enum class CaptionAlignment { Right, Centre };
    struct CaptionRowStyle {
        Gfx::Color background; // white or 0xF2F2F2
        double labelWidth { 40 };
        CaptionAlignment alignment { CaptionAlignment::Right };
    };
    static std::shared_ptr<UI::View> createView(const Fnd::Str& caption, const CaptionRowStyle& style);

    // A separator line in 0xEEEEEE.
    static std::shared_ptr<UI::View> separator(const Gfx::Rect& frame);

    // --- Password eye (`showPsd`). The eye button, image "bt_login_eye" (password hidden).
    static std::shared_ptr<UI::Button> createEyeButton(const Gfx::Rect& frame);
    // Flips the secure entry of the field and sets the eye's image to match:
    // "bt_login_eye" while hidden, "bt_login_eye_open" while shown.
    static void showPsd(UI::TextField& field, UI::Button& eye);

    // --- Agreement line: tick + three links, all 20 high, in one row from `origin`.
    // `scaled` (the two login screens): widths, gaps and heights are design values, the link
    // font 13 points; otherwise (registration screens) the tick is 20 x 20 and the line 20
    // high in fixed points, while the gap, the link widths and the link font are design
    // values. The tick starts not selected
    // ("bt_login_tick1"). Each control's touch-up-inside runs the matching action.
    struct AgreementActions {
        std::function<void()> tickClick;
        std::function<void()> to_tk;
        std::function<void()> to_tk_agreement_privacy;
        std::function<void()> to_GameServiceAgreement;
    };
    struct AgreementLine {
        std::shared_ptr<UI::Button> tickBtn;
        std::shared_ptr<UI::Button> userLink;
        std::shared_ptr<UI::Button> privacyLink;
        std::shared_ptr<UI::Button> serviceLink;
    };
    static AgreementLine addAgreementLine(UI::View& parent, Gfx::Point origin, bool scaled, AgreementActions actions);
    // The same, wired to the screen's members tickClick, to_tk, to_tk_agreement_privacy and
    // to_GameServiceAgreement (the controls hold the screen weakly).
    template<class Screen>
    static AgreementLine addAgreementLine(UI::View& parent, Gfx::Point origin, bool scaled, const std::shared_ptr<Screen>& screen)
    {
        std::weak_ptr<Screen> weak = screen;
        auto call = [weak](void (Screen::*member)()) {
            return [weak, member] {
                if (auto target = weak.lock())
                    ((*target).*member)();
            };
        };
        return addAgreementLine(parent, origin, scaled,
            AgreementActions { call(&Screen::tickClick), call(&Screen::to_tk), call(&Screen::to_tk_agreement_privacy),
                call(&Screen::to_GameServiceAgreement) });
    }

    // `tickClick`: flips the tick (selected + "bt_login_tick2" / not selected +
    // "bt_login_tick1"). Returns the new state.
    static bool tickClick(UI::Button& tick);
    // Sets the tick's state and image.
    static void setTick(UI::Button& tick, bool selected);
    // The main action button as the tick leaves it: 0x288DFF and enabled, or 0xCBCBCB and
    // disabled.
    static void setMainButtonEnabled(UI::Button& button, bool enabled);
    // The last check of every form with the agreement line: when the tick is not selected,
    // toasts "查看并同意协议及条款" (converted) and returns false.
    static bool checkAgreement(const UI::Button& tick);
    static constexpr const char* agreementToast = "查看并同意协议及条款";

    // --- Agreement pages (`to_tk`, `to_tk_agreement_privacy`, `to_GameServiceAgreement`).
    static constexpr const char* userAgreementPath = "/page/agreement/android/user.html";
    static constexpr const char* privacyAgreementPath = "/page/agreement/android/privacy.html";
    static constexpr const char* serviceAgreementPath = "/page/agreement/android/serve.html";
    // "https://" + the web host + path, through ApiFunc::urlManage.
    static std::string agreementURL(std::string_view path);
    // Pushes a web screen (QJWebVC) with the page on the screen's navigation stack, animated.
    static void openAgreement(UI::ViewController& screen, std::string_view path);

    // --- Close button of the two login screens (`back`). A 50 by 50 transparent button at
    // (0, status-bar height) with the image "bt_back" 20 by 20 at (15, 12) inside it.
    static std::shared_ptr<UI::Button> createCloseButton();
    // The close steps: when flag is "1" stores {loginFlagKey: "1"} with
    // TempData::setcontrollerdata; dismisses the presented login flow (animated); then runs
    // loginFail. The recharge page reads the same key when it is shown with nobody logged in,
    // so closing the login there does not reopen it.
    static constexpr const char* loginFlagKey = "flag";
    static void closeLoginFlow(UI::ViewController& screen, const Fnd::Str& flag, const std::function<void()>& loginFail);
    // Dismisses the presented login flow (animated), whichever screen of it is showing.
    static void dismissLoginFlow(UI::ViewController& screen);

    // --- Customer-service link (`to_service`): pushes ServiceVC, animated.
    static void to_service(UI::ViewController& screen);
};
