#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseVC;

namespace UI {
class Button;
class View;
class ViewController;
}

// The member download of one game (`getDownloadInfo1`), shared by every screen that offers
// it: the id is queued (unless the carrier says not), then, for a logged-in user,
// "ios_vip_download" is asked with the device's UDID and its reply shows the queue tip, the
// device verification, the install (a hidden web view loading the accepted install link) or
// the server's message. The cashier variant installs the payment plug-in ("100002"); the game
// variant titles the carrier's download button.
class VipDownloadFlow {
public:
    VipDownloadFlow() = delete;

    static constexpr const char* cashierGameId = "100002";

    enum class Variant { Cashier, Game };
    // The cashier variant's answer to "ok": the question first (texts converted or as
    // written), or the install at once.
    enum class OkQuestion { Converted, Plain, None };

    struct Carrier {
        Variant variant { Variant::Game };
        Fnd::Str gameid;
        // Whether the id is queued before the request and leaves the queue on "ok".
        bool queues { true };
        // Where the tip and the verification pop-up go (the navigation controller's view).
        std::shared_ptr<UI::View> container;
        // Where the hidden web view goes (the screen's view).
        std::shared_ptr<UI::View> webHost;
        // The game variant's button and its title on "ok".
        std::shared_ptr<UI::Button> downBtn;
        Fnd::Str okTitle;
        OkQuestion okQuestion { OkQuestion::Converted };
        // Presents the question; null: the visible screen.
        std::shared_ptr<UI::ViewController> presenter;
        // The toast of any other state; nil: the server's "msg".
        Fnd::Str otherToast;
        // Held weakly by their owners: the "no_login" answer and a transport failure.
        std::function<void()> login;
        std::function<void()> failure;
        // After every reply, whatever its state.
        std::function<void()> afterReply;
    };

    // A screen's carrier: the tip over its navigation controller's view, the web view in its
    // own view, its to_login as the login answer.
    static Carrier screenCarrier(BaseVC& screen, Variant variant, const Fnd::Str& gameid);

    static void getDownloadInfo1(Carrier carrier);
    // The reply's handling (exposed for the carriers' tests).
    static void handleReply(const Carrier& carrier, const Fnd::Json& reply);

    // The tip lines of "waiting" with N ahead and of "preparation".
    static std::vector<Fnd::Str> waitingLines(Variant variant, int queueCount);
    static std::vector<Fnd::Str> preparationLines(Variant variant);
    // The UDID sent: "udid" of the keychain item (nil when the item lacks it), "" without one.
    static Fnd::Str deviceUdid();
};
