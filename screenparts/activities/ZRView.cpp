/*
 * Fills the share panel from the invitation data in `dic` and carries out its six actions. A
 * button press goes through btnClick, which copies the link, shows it as a QR code or passes it to
 * share for WeChat or QQ. share remembers the target in m_sharing, and when the "gameShareSuccess"
 * notification arrives, shareSuccess reports that target for the game. The outcome of a share thus
 * arrives by notification, apart from the call that started it.
 */
#include "screenparts/activities/ZRView.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/QRCode.h"
#include "platform/services/Pasteboard.h"
#include "platform/services/QQClient.h"
#include "platform/services/WeChatClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <string>

namespace {

// The button at index i sends the Action of value i + 1, so this order has to follow the enum's.
constexpr const char* panelTitles[] = { "微信朋友圈", "微信好友", "QQ好友", "QQ空间", "复制链接", "面对面扫码" };

// A missing field or one that is not text reads as empty, so labels and share requests need no
// checks of their own.
std::string panelText(const Fnd::Json& value) { return value.isText() ? value.text() : std::string(); }

}

Fnd::Str ZRView::shareLink() const { return Fnd::Str(panelText(dic["url"])); }

void ZRView::initSubview()
{
    const double W = frame().width();
    setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::label(this, { 15, 15, W - 30, 20 }, Fnd::Str(panelText(dic["title"])), Gfx::Font::boldSystem(15), 0x333333);
    auto content = DetailViews::label(this, { 15, 40, W - 30, 35 }, Fnd::Str(panelText(dic["content"])), Gfx::Font::system(13), 0x999999);
    content->setNumberOfLines(2);

    std::weak_ptr<ZRView> weak = sharedAs<ZRView>();
    // Three columns and two rows, by remainder and integer division: i = 4 lands in column 1 of
    // row 1, at x = W / 3 and y = 180.
    for (int i = 0; i < 6; ++i) {
        const auto action = static_cast<Action>(i + 1);
        auto button = DetailViews::button(this, { (i % 3) * W / 3, 90.0 + (i / 3) * 90.0, W / 3, 80 }, Fnd::Str(panelTitles[i]),
            Gfx::Font::system(13), 0x333333, [weak, action] {
                if (auto self = weak.lock())
                    self->btnClick(action);
            });
        button->setTag(100 + i);
    }

    // Covers the whole panel, buttons included, and stays hidden until showQRCode. A tap anywhere
    // on it closes it.
    qrBox = DetailViews::box(this, bounds(), 0xFFFFFF);
    qrBox->setHidden(true);
    qrBox->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->hideQRCode();
    }));
    qrImageView = UI::ImageView::make(Gfx::Rect { (W - 200) / 2, 30, 200, 200 });
    qrBox->addSubview(qrImageView);
    DetailViews::label(qrBox.get(), { 0, 240, W, 20 }, Fnd::Str("面对面扫码"), Gfx::Font::system(13), 0x999999, Gfx::TextAlignment::Center);

    auto& center = Fnd::Environment::current().get<Fnd::NotificationCenter>();
    // The notification does not say which panel shared, so every living ZRView hears it; m_sharing
    // picks out the one that started a share.
    center.addObserver(weak, "gameShareSuccess", nullptr, [weak](const Fnd::Notification&) {
        if (auto self = weak.lock())
            self->shareSuccess();
    });
}

void ZRView::btnClick(Action action)
{
    switch (action) {
    case Action::CopyLink:
        Svc::Pasteboard::general().setString(shareLink());
        ToolClass::showMessage(Fnd::Str("已复制到剪切板"));
        return;
    case Action::QRCode:
        showQRCode();
        return;
    default:
        share(action);
    }
}

void ZRView::share(Action action)
{
    const std::string link = shareLink().utf8();
    // Stored before the share app is called, so the type, game and link are already in TempData
    // when the result comes back.
    TempData::setShareTypeData(Fnd::Json::object({
        { "type", static_cast<int>(action) },
        { "gameid", gameid.isNil() ? std::string() : gameid.utf8() },
        { "url", link },
    }));
    // Set before the send for the same reason: shareSuccess ignores a notification while this is
    // empty.
    m_sharing = action;
    if (action == Action::WeChatMoments || action == Action::WeChatFriends) {
        Svc::WeChatShareRequest request;
        request.scene = action == Action::WeChatMoments ? Svc::WeChatShareRequest::Scene::Timeline : Svc::WeChatShareRequest::Scene::Session;
        request.title = panelText(dic["title"]);
        request.description = panelText(dic["content"]);
        request.webpageUrl = link;
        if (!Svc::WeChatClient::shared().sendShare(request))
            ToolClass::showMessage(Fnd::Str("分享失败"));
        return;
    }
    // Whatever is not WeChat ends here, and anything but QQZone goes to friends. Unlike the WeChat
    // request, this one carries the picture's address.
    Svc::QQShareRequest request;
    request.scene = action == Action::QQZone ? Svc::QQShareRequest::Scene::Zone : Svc::QQShareRequest::Scene::Friends;
    request.title = panelText(dic["title"]);
    request.description = panelText(dic["content"]);
    request.url = link;
    request.previewImageUrl = panelText(dic["pic"]);
    if (Svc::QQClient::shared().sendShare(request) != Svc::QQClient::sendSucceeded)
        ToolClass::showMessage(Fnd::Str("分享失败"));
}

void ZRView::shareSuccess()
{
    if (!m_sharing)
        return;
    const auto type = static_cast<std::int32_t>(*m_sharing);
    // Emptied before the report, so a repeated notification does not count the same share twice.
    // This also happens for a panel without a game, which has nothing to report.
    m_sharing.reset();
    if (gameid.isEmpty())
        return;
    // The reply and a transport error are both ignored, as the share itself is already done; only
    // the second callback acts, through home_to_login.
    GameApi::shareGameSuccess(
        gameid, type, [](Fnd::Json&&) { }, [](Fnd::Json&&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}

void ZRView::showQRCode()
{
    // A link that cannot be encoded gives no code, and the box then stays hidden.
    auto code = Gfx::QRCode::encode(shareLink().utf8());
    if (!code)
        return;
    // Encoded anew on each showing, so the picture follows the current link in `dic`.
    qrImageView->setImage(code->image(4, 2));
    qrBox->setHidden(false);
    bringSubviewToFront(qrBox);
}

void ZRView::hideQRCode() { qrBox->setHidden(true); }
