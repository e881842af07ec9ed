/*
 * Builds a centred box over a dimmed background and passes a profile link to the application when
 * its install button is tapped. Both buttons take the pop-up off the screen; the install path then
 * composes the link, checks it and opens it.
 */
#include "install/InstallToolView.h"

#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "core/texts/ZMChineseConvert.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void InstallToolView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
    // The offset of 110 is half the box height of 220, and a frame 375 wide puts the box at x =
    // 47.5. Positions are worked out once from the given frame, so it should already have its
    // final size.
    double boxWidth = 280;
    auto box = UI::View::make({ (frame.width() - boxWidth) / 2, frame.height() / 2 - 110, boxWidth, 220 });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(10);
    addSubview(box);
    auto title = UI::Label::make({ 0, 20, boxWidth, 26 });
    title->setText(ZMChineseConvert::languageAutoConvert("修复工具"));
    title->setFont(Gfx::Font::boldSystem(18));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    box->addSubview(title);
    auto text = UI::Label::make({ 20, 56, boxWidth - 40, 80 });
    text->setText(ZMChineseConvert::languageAutoConvert("游戏闪退或无法打开？安装修复工具后即可恢复正常使用。"));
    text->setFont(Gfx::Font::system(14));
    text->setTextColor(Gfx::Color::rgb(0x666666));
    text->setNumberOfLines(0);
    box->addSubview(text);

    // The buttons belong to this view, so their closures hold it weakly to avoid a cycle.
    std::weak_ptr<InstallToolView> weakSelf = sharedAs<InstallToolView>();
    m_installButton = UI::Button::make({ 30, 156, boxWidth - 60, 40 });
    m_installButton->setTitle(ZMChineseConvert::languageAutoConvert("立即安装"));
    m_installButton->setTitleColor(Gfx::Color::whiteColor());
    m_installButton->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    // Half the button's height of 40, which gives it fully rounded ends.
    m_installButton->layer().setCornerRadius(20);
    m_installButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->install();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(m_installButton);

    auto closeButton = UI::Button::make({ boxWidth - 36, 6, 30, 30 });
    closeButton->setTitle("×");
    closeButton->setTitleColor(Gfx::Color::rgb(0x999999));
    closeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(closeButton);
}

// Both paths begin with a slash and are simply appended, so the server setting should not end with
// one. The VIP branch returns first and carries no channel id.
std::string InstallToolView::profileLink()
{
    std::string server = Fnd::Config::shared().text("install.repairServer");
    if (ApiFunc::isAppTypeVip())
        return server + "/Wwap/Tpl/Public/mobileconfig/tool_zxb.mobileconfig";
    return server + Fnd::format("/index.php/index/createmoblieconfig?tgid=%@", Fnd::Str(ApiFunc::gettgid()));
}

// The pop-up is removed first, so it disappears even when the link is refused. On a tap, the
// shared pointer locked in the handler keeps the view alive until this returns.
void InstallToolView::install()
{
    removeFromSuperview();
    std::string link = profileLink();
    // The server part comes from a setting, so the finished link is checked before it is opened.
    if (!PlatformHosts::isAcceptedInstallLink(link)) {
        Fnd::log("repair profile link refused: not an install link of the platform");
        return;
    }
    Fnd::Application::shared().openURL(link);
}

void InstallToolView::close()
{
    removeFromSuperview();
}
