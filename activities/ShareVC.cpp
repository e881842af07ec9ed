/*
 * Shows the title and text of an invitation with a share panel fixed to the bottom of the page.
 * Loading the view creates two empty labels and sends the request; the reply's "invite_info" then
 * fills the labels and builds the panel in showShareData. Until that reply arrives there is no
 * panel. A refusal shows the server's message, and a demand for login goes to to_login.
 */
#include "activities/ShareVC.h"

#include "activities/ZRView1.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::string shareText(const Fnd::Json& value) { return value.isText() ? value.text() : std::string(); }

}

void ShareVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("邀请送豪礼"));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    const double W = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    titleLab = DetailViews::label(view().get(), { 15, top + 20, W - 30, 22 }, Fnd::Str(), Gfx::Font::boldSystem(17), 0x333333);
    contentLab = DetailViews::label(view().get(), { 15, top + 52, W - 30, 60 }, Fnd::Str(), Gfx::Font::system(14), 0x666666);
    contentLab->setNumberOfLines(0);
    getShareData();
}

void ShareVC::getShareData()
{
    std::weak_ptr<ShareVC> weak = sharedAs<ShareVC>();
    // The invitation mode is read when the request is sent, so it must be set in TempData before
    // this page loads its view.
    GameApi::getShareData(
        TempData::getInvitationData(),
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (shareText(reply["state"]) != "ok")
                return ToolClass::showMessage(Fnd::Str(shareText(reply["msg"])));
            self->showShareData(reply["data"]["invite_info"]);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void ShareVC::showShareData(const Fnd::Json& inviteInfo)
{
    // Fields that are missing or not text leave their label blank; the panel below is built
    // regardless.
    titleLab->setText(Fnd::Str(shareText(inviteInfo["title"])));
    contentLab->setText(Fnd::Str(shareText(inviteInfo["content"])));
    // The old panel is taken out before a new one is made, so repeated calls leave one panel in
    // the view and not a stack of them.
    if (zrView)
        zrView->removeFromSuperview();
    const double W = UI::Screen::main().width();
    // The panel is 300 points high and ends at the screen's lower edge: on a screen 800 high it
    // starts at 500.
    zrView = ZRView1::make({ 0, UI::Screen::main().height() - 300, W, 300 }, inviteInfo);
    view()->addSubview(zrView);
}

OPEN_SCREEN_WITH(share, ShareVC, []() -> std::shared_ptr<BaseVC> { return ShareVC::make(); })
