/*
 * Lays a white offer box over a half-transparent black veil and acts on its buttons. setIconUrl
 * stores the download address and whether it is the delegate's fallback; install reads both at the
 * tap, so the conditions are judged then and not when the offer is filled in. Buying membership
 * and closing both take the view out of its superview, while install leaves it up.
 */
#include "install/VipDownSteadySignAppView.h"

#include "api/request/ApiFunc.h"
#include "api/transport/PlatformHosts.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/startup/AppDelegate.h"
#include "core/texts/ZMChineseConvert.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void VipDownSteadySignAppView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    double boxWidth = 290;
    // In a frame of 375 by 812 the box lies at x 42.5 from y 236 to 556, which puts the close
    // button at y 576.
    auto box = UI::View::make({ (frame.width() - boxWidth) / 2, frame.height() / 2 - 170, boxWidth, 320 });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(12);
    addSubview(box);
    m_icon = UI::ImageView::make(Gfx::Rect { boxWidth / 2 - 36, 24, 72, 72 });
    m_icon->setImage(UI::Image::named("AppIcon60x60"));
    m_icon->layer().setCornerRadius(16);
    m_icon->setClipsToBounds(true);
    box->addSubview(m_icon);
    auto title = UI::Label::make({ 0, 108, boxWidth, 26 });
    title->setText(ZMChineseConvert::languageAutoConvert("稳定版"));
    title->setFont(Gfx::Font::boldSystem(18));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    box->addSubview(title);
    auto text = UI::Label::make({ 20, 138, boxWidth - 40, 44 });
    text->setText(ZMChineseConvert::languageAutoConvert("安装稳定版，不怕掉签，游戏随时畅玩"));
    text->setFont(Gfx::Font::system(13));
    text->setTextColor(Gfx::Color::rgb(0x666666));
    text->setTextAlignment(Gfx::TextAlignment::Center);
    text->setNumberOfLines(0);
    box->addSubview(text);

    std::weak_ptr<VipDownSteadySignAppView> weakSelf = sharedAs<VipDownSteadySignAppView>();
    // The helper captures the locals by reference because it runs only inside this method. The tap
    // closure outlives the method, so it copies the weak pointer and the method pointer. A radius
    // of half the height rounds the ends, and turns the 32 by 32 close button into a circle.
    auto button = [&](const Gfx::Rect& rect, const char* label, uint32_t color, void (VipDownSteadySignAppView::*action)()) {
        auto made = UI::Button::make(rect);
        made->setTitle(ZMChineseConvert::languageAutoConvert(label));
        made->setTitleColor(Gfx::Color::whiteColor());
        made->setBackgroundColor(Gfx::Color::rgb(color));
        made->layer().setCornerRadius(rect.height() / 2);
        made->addTarget(weakSelf, [weakSelf, action] {
            if (auto self = weakSelf.lock())
                (self.get()->*action)();
        }, UI::ControlEventTouchUpInside);
        box->addSubview(made);
        return made;
    };
    m_installButton = button({ 30, 196, boxWidth - 60, 40 }, "立即安装", 0x288DFF, &VipDownSteadySignAppView::install);
    m_memberButton = button({ 30, 250, boxWidth - 60, 40 }, "开通会员，享稳定版", 0xFF9F1C, &VipDownSteadySignAppView::buyMembership);
    // The close button lies under the box, on the veil.
    auto closeButton = button({ frame.width() / 2 - 16, box->frame().maxY() + 20, 32, 32 }, "×", 0x999999, &VipDownSteadySignAppView::close);
    // The helper puts each button into the box, but this frame is in the coordinates of the whole
    // view, so the button has to change its parent to land in the right place.
    closeButton->removeFromSuperview();
    addSubview(closeButton);
}

void VipDownSteadySignAppView::setIconUrl(const Fnd::Str& iconUrl, const Fnd::Str& downloadUrl)
{
    m_iconUrl = iconUrl;
    // Nil and empty both count as no address. The flag is kept because m_downloadUrl alone no
    // longer tells, after the next line, where its value came from.
    m_fallbackAddress = downloadUrl.isNil() || downloadUrl.utf8().empty();
    m_downloadUrl = m_fallbackAddress ? Fnd::Str(AppDelegate::shared().installUrlPersonSignApp) : downloadUrl;
    auto placeholder = UI::Image::named("AppIcon60x60");
    // "(null)" is the text Foundation formatting gives for a nil string, so it is treated as no
    // icon.
    if (!iconUrl.isNil() && !iconUrl.utf8().empty() && iconUrl.utf8() != "(null)")
        m_icon->setImageWithURL(iconUrl.utf8(), placeholder);
    else
        m_icon->setImage(placeholder);
}

void VipDownSteadySignAppView::install()
{
    std::string address = m_downloadUrl.isNil() ? std::string() : m_downloadUrl.utf8();
    // These two conditions bind the fallback only. An address passed in by the caller skips them
    // but must still pass the link check below.
    if (m_fallbackAddress && (ApiFunc::isAppTypeVip() || Fnd::Json(AppDelegate::shared().personalShow).intValue() <= 0))
        address.clear();
    if (address.empty() || !PlatformHosts::isAcceptedInstallLink(address)) {
        Fnd::log("stable edition install refused: no accepted install link");
        return;
    }
    Fnd::Application::shared().openURL(address);
}

void VipDownSteadySignAppView::buyMembership()
{
    // The view can leave its superview first because the tap closure holds a strong reference
    // until this method returns.
    close();
    JumpToAppointVC::to_vip_center(Fnd::Str("1"));
}

void VipDownSteadySignAppView::close()
{
    removeFromSuperview();
}
