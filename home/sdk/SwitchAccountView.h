#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/View.h"

#include <memory>
#include <string_view>

class SwitchAccountViewDelegate;

namespace UI {
class Button;
class Label;
}

// The dialog asking whether to switch the client to the account a game handed over: black
// at 40 % over the screen, a white panel with the question and "取消" / "切换".
class SwitchAccountView : public UI::View {
public:
    UI_OBJECT_IDENTITY(SwitchAccountView, UI::View)

    // `dic`: the hand-over ("username", "token", "uid", "action", "params"); `scheme`: the
    // game's URL scheme without "://".
    static std::shared_ptr<SwitchAccountView> make(const Gfx::Rect& frame, const Fnd::Json& dic, const Fnd::Str& scheme);

    // Removes the dialog and asks the system to open the game's scheme + "://".
    void cancel();
    // Removes the dialog and checks the game's session with "get_userinfo"; on "ok" it becomes
    // the current user (not stored, "login" not posted), the delegate's reloginSuccess runs
    // and "切换账号成功" is shown. Any other answer or a failure keeps the session as it was.
    void switchAcc();

    std::shared_ptr<SwitchAccountViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<SwitchAccountViewDelegate>& delegate) { m_delegate = delegate; }

    Fnd::Json dict { Fnd::Json::missing() };
    Fnd::Str urlScheme;

    // The question's text with the two names marked.
    static Gfx::AttributedText questionText(const Fnd::Str& currentName, const Fnd::Str& gameName);

private:
    void initSubviews();

    std::weak_ptr<SwitchAccountViewDelegate> m_delegate;
};
