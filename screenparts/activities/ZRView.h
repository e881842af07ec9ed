#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace UI {
class Button;
class ImageView;
class Label;
}

// The share and invitation panel, 300 high, built from the server's "invite_info" dictionary
// ("title", "content", "url" the link, "pic"). Six actions: WeChat moments, WeChat friends, QQ
// friends, QQ zone (each storing the share context with `TempData::setShareTypeData` first),
// copying the link, and the link's QR code for a face-to-face invitation. On "gameShareSuccess"
// after a share of its own it reports the shared game ("add_invite") when it has one.
class ZRView : public UI::View {
public:
    UI_OBJECT_IDENTITY(ZRView, UI::View)
    static std::shared_ptr<ZRView> make(const Gfx::Rect& frame, const Fnd::Json& dic) { return build(makeView<ZRView>(frame), dic); }

    // The actions in panel order; the share types are what "add_invite" reports.
    enum class Action { WeChatMoments = 1, WeChatFriends, QQFriends, QQZone, CopyLink, QRCode };

    void setGameid(const Fnd::Str& value) { gameid = value; }
    Fnd::Str shareLink() const;

    void btnClick(Action action);
    void shareSuccess();
    void showQRCode();
    void hideQRCode();

    Fnd::Json dic;
    Fnd::Str gameid;
    std::shared_ptr<UI::View> qrBox;
    std::shared_ptr<UI::ImageView> qrImageView;

protected:
    template<class Panel>
    static std::shared_ptr<Panel> build(std::shared_ptr<Panel> panel, const Fnd::Json& dic)
    {
        panel->dic = dic.isObject() ? dic : Fnd::Json::object();
        panel->initSubview();
        return panel;
    }

private:
    void initSubview();
    void share(Action action);

    // The share this panel started and has not heard back of.
    std::optional<Action> m_sharing;
};
