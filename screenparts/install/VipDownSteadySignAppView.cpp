/*
 * Shows the download card in one of two layouts and carries out its buttons. initWithFrame draws
 * the common parts, then initSubview() adds the download button for a holder, or initUI_01() the
 * two purchase buttons for anybody else. The install path runs from installClick() through
 * downloadUrl() to InstallLink::install(), while the purchase paths present a screen. All of them,
 * and the close button, finish in closeAfterAction(), where a setting shared through AppDelegate
 * decides whether the pop-up goes.
 */
#include "screenparts/install/VipDownSteadySignAppView.h"

#include "api/request/ApiFunc.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void VipDownSteadySignAppView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    using E = EditionParts;
    auto& app = AppDelegate::shared();
    // A state of "1" makes a holder, "0" does not. It is read once here, so a later change does
    // not switch the layout of a view already shown.
    m_holder = Fnd::Json(Fnd::Str(app.personalHaveState)).intValue() > 0;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<VipDownSteadySignAppView> weak = sharedAs<VipDownSteadySignAppView>();
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    // Lies under the card, so a tap beside the card asks to close. Its black at 0.4 over the
    // view's own 0.4 darkens the screen to 1 - 0.6 × 0.6 = 0.64.
    auto veil = E::button({ 0, 0, W, H }, weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    veil->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    addSubview(veil);

    // Left without clipping, because the icon starts above the card's top edge and would be cut.
    m_backView = UI::View::make({ E::s(27.5), (H - E::s(409)) / 2, W - E::s(55), E::s(409) });
    m_backView->setBackgroundColor(Gfx::Color::clear());
    m_backView->layer().setCornerRadius(E::s(20));
    addSubview(m_backView);
    const double cardWidth = m_backView->frame().width();
    const double cardHeight = m_backView->frame().height();
    auto background = UI::ImageView::make(Gfx::Rect { E::s(-11.5), 0, W - E::s(21), E::s(354) * 731 / 665 });
    background->setImage(UI::Image::named("popupsign_bg"));
    m_backView->addSubview(background);
    m_closeButton = E::button({ cardWidth / 2 - E::s(10), cardHeight + E::s(30), E::s(44), E::s(44) }, weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    m_closeButton->setBackgroundImage(UI::Image::named("coupon_image_close"));
    // Hidden when the setting says that the pop-up may not be dismissed; closeAfterAction() reads
    // the same setting.
    m_closeButton->setHidden(app.installUrlVipPopCancel == "0");
    m_backView->addSubview(m_closeButton);

    m_toolImg = UI::ImageView::make(Gfx::Rect { cardWidth / 2 - E::s(37.5), E::s(-30.5), E::s(75), E::s(75) });
    // The first picture; setIconUrl() replaces it in either layout.
    m_toolImg->setImage(m_holder ? UI::Image::named(E::appIconName()) : UI::Image::named("popupsign_01"));
    m_toolImg->layer().setCornerRadius(E::s(16));
    m_toolImg->setClipsToBounds(true);
    m_backView->addSubview(m_toolImg);
    // Sits inside the icon and ends at its lower edge, 55 + 20 = 75, so the icon's rounded corners
    // clip it too.
    auto badge = UI::ImageView::make(Gfx::Rect { 0, E::s(55), E::s(75), E::s(20) });
    badge->setImage(UI::Image::named("popVipDown_vipicontipImg"));
    m_toolImg->addSubview(badge);
    auto ribbon = UI::ImageView::make(Gfx::Rect { E::s(42), E::s(17), E::s(228), E::s(35) });
    ribbon->setImage(UI::Image::named("popupsign_02"));
    m_backView->addSubview(ribbon);
    m_backView->addSubview(E::label({ 0, E::s(70), cardWidth, E::s(70) }, "Zentho至尊版下载", Gfx::Font::boldSystem(E::s(35)),
        0xFFFFFF, Gfx::TextAlignment::Center));
    auto subtitle = E::label({ 0, E::s(148), cardWidth, E::s(14) }, "免越狱 · 不闪退 · 超稳定", Gfx::Font::boldSystem(E::s(17)),
        0xFFDA8F, Gfx::TextAlignment::Center);
    subtitle->setNumberOfLines(0);
    m_backView->addSubview(subtitle);

    // Both layouts read the width of m_backView and add to it, so they have to run after it is
    // made.
    if (m_holder)
        initSubview();
    else
        initUI_01();
    E::zoomIn(m_backView->layer());
}

// Makes a button with a coloured edge along its foot. The frame must already be scaled with
// E::s(), whereas fontSize is passed unscaled and scaled here.
std::shared_ptr<UI::Button> VipDownSteadySignAppView::cardButton(const Gfx::Rect& frame, std::uint32_t strip,
    std::uint32_t background, std::uint32_t titleColor, double fontSize, const char* title,
    void (VipDownSteadySignAppView::*action)())
{
    using E = EditionParts;
    // The strip has the button's size but sits 3 points lower. It is added first, so the button
    // covers all but its lower edge.
    auto shadow = UI::View::make(frame.offsetBy(0, E::s(3)));
    shadow->setBackgroundColor(ToolClass::colorWithHex(strip));
    shadow->layer().setCornerRadius(E::s(7));
    shadow->setClipsToBounds(true);
    m_backView->addSubview(shadow);
    std::weak_ptr<VipDownSteadySignAppView> weak = sharedAs<VipDownSteadySignAppView>();
    // Held weakly, as the button belongs to the view that the action calls.
    auto made = E::button(frame, weak, [weak, action] {
        if (auto self = weak.lock())
            (self.get()->*action)();
    });
    made->setBackgroundColor(ToolClass::colorWithHex(background));
    made->layer().setCornerRadius(E::s(7));
    made->setClipsToBounds(true);
    made->setTitle(E::text(title));
    made->setTitleColor(ToolClass::colorWithHex(titleColor));
    made->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(fontSize)));
    m_backView->addSubview(made);
    return made;
}

void VipDownSteadySignAppView::initSubview()
{
    using E = EditionParts;
    const double cardWidth = m_backView->frame().width();
    // From top to bottom, before scaling: the button spans 186 to 230, the panel 255 to 325 and
    // the note 335 to 375, within a card of 409.
    m_installBtn_1 = cardButton({ E::s(30), E::s(186), cardWidth - E::s(60), E::s(44) }, 0xCD8200, 0xFCD885, 0xCF4E00, 20,
        "下载", &VipDownSteadySignAppView::installClick);
    auto panel = UI::View::make({ E::s(30), E::s(255), cardWidth - E::s(60), E::s(70) });
    panel->setBackgroundColor(Gfx::Color::clear());
    panel->layer().setCornerRadius(E::s(8));
    panel->layer().setBorderColor(Gfx::Color::whiteColor());
    panel->layer().setBorderWidth(0.5);
    panel->setClipsToBounds(true);
    m_backView->addSubview(panel);
    auto picture = UI::ImageView::make(Gfx::Rect { E::s(12), panel->frame().height() / 2 - E::s(19), E::s(38), E::s(38) });
    picture->setImage(UI::Image::named("popupsign_03"));
    panel->addSubview(picture);
    panel->addSubview(E::label({ E::s(58), E::s(10), E::s(190), E::s(16) }, "游戏更多·更稳定", Gfx::Font::boldSystem(E::s(15)), 0xFFFFFF));
    auto text = E::label({ E::s(58), E::s(29), E::s(190), E::s(34) }, "告别掉签烦恼，体验更稳定，助你畅玩无忧",
        Gfx::Font::system(E::s(12)), 0xFFFFFF);
    text->setNumberOfLines(0);
    panel->addSubview(text);
    auto note = E::label({ E::s(15), E::s(335), E::s(290), E::s(40) },
        "*说明：在当前账号购买仅供当前账号使用，更\n换账号需重新购买，请确认好常用账号购买。", Gfx::Font::system(E::s(12)), 0xFFFCA7,
        Gfx::TextAlignment::Center);
    note->setNumberOfLines(0);
    m_backView->addSubview(note);
}

// Adds the two purchase buttons. firstY and secondY are unscaled offsets in the card, and each
// button is 44 tall, so they must lie more than 47 apart for the second to clear the first one's
// strip.
void VipDownSteadySignAppView::buyerButtons(double firstY, double secondY, void (VipDownSteadySignAppView::*first)(),
    void (VipDownSteadySignAppView::*second)())
{
    using E = EditionParts;
    const double cardWidth = m_backView->frame().width();
    m_installBtn_1 = cardButton({ E::s(30), E::s(firstY), cardWidth - E::s(60), E::s(44) }, 0xCD8200, 0xFCD885, 0xCF4E00, 15,
        "购买会员免费送下至尊版", first);
    m_installBtn_2 = cardButton({ E::s(30), E::s(secondY), cardWidth - E::s(60), E::s(44) }, 0xBC4020, 0xFF5D16, 0xFFFFFF, 15,
        "购买至尊版", second);
}

void VipDownSteadySignAppView::initUI_01()
{
    // The buttons span 202 to 246 and 287 to 331 before scaling.
    buyerButtons(202, 287, &VipDownSteadySignAppView::vipPay, &VipDownSteadySignAppView::personalPay);
}

void VipDownSteadySignAppView::initUI_02()
{
    using E = EditionParts;
    buyerButtons(192, 251, &VipDownSteadySignAppView::installClick, &VipDownSteadySignAppView::installClick);
    m_installBtn_3 = cardButton({ E::s(30), E::s(310), m_backView->frame().width() - E::s(60), E::s(44) }, 0x3481E5, 0x2EE3FF,
        0xFFFFFF, 15, "免费升级至尊版", &VipDownSteadySignAppView::installClick);
}

// Sets the icon and the source of the link together, so a call made just to change the icon also
// resets the link.
void VipDownSteadySignAppView::setIconUrl(const Fnd::Str& iconUrl, const Fnd::Str& downloadUrl)
{
    m_iconUrl = iconUrl;
    // With an address, the placeholder is given along for the remote picture; without one, a
    // built-in icon is shown and nothing is fetched.
    if (Fnd::isValidText(iconUrl))
        m_toolImg->setImageWithURL(iconUrl.utf8(), UI::Image::named("bt_place_head"));
    else
        m_toolImg->setImage(UI::Image::named("shareIcon"));
    // Without a usable link of its own the view follows the shared one. The stored link is then
    // cleared, so that one from an earlier call does not linger.
    m_followsSharedLink = !Fnd::isValidText(downloadUrl);
    m_downloadUrl = m_followsSharedLink ? Fnd::Str() : downloadUrl;
}

Fnd::Str VipDownSteadySignAppView::downloadUrl() const
{
    if (!m_followsSharedLink)
        return m_downloadUrl;
    // Read at the time of the call, so a shared link that arrives after the pop-up was built is
    // still picked up.
    return Fnd::Str(AppDelegate::shared().installUrlPersonSignApp);
}

void VipDownSteadySignAppView::installClick()
{
    auto& app = AppDelegate::shared();
    // In the member edition, or with personalShow below 1, the tap does nothing and shows no
    // message.
    if (ApiFunc::isAppTypeVip() || Fnd::Json(Fnd::Str(app.personalShow)).intValue() < 1)
        return;
    // It is the shared link that is tested here, even if setIconUrl() supplied another; until it
    // is there the user gets the message and the pop-up stays.
    if (!Fnd::isValidText(Fnd::Str(app.installUrlPersonSignApp))) {
        ToolClass::showMessage(EditionParts::text("下载URL还没准备好！"));
        return;
    }
    // The true given to install() below lets the session be added to a link opened outside the
    // app; a manifest link is loaded unchanged.
    const Fnd::Str link = downloadUrl();
    // "(null)" is no link: it goes to the refusal below with any other unusable link. A refused
    // link leaves the pop-up open.
    if (InstallLink::install(Fnd::isValidText(link) ? link.utf8() : std::string(), true))
        closeAfterAction();
}

void VipDownSteadySignAppView::vipPay()
{
    // There is no login test here, unlike in personalPay().
    EditionParts::presentFullScreen(MAKE_SCREEN(vipCenter));
    closeAfterAction();
}

void VipDownSteadySignAppView::personalPay()
{
    // A purchase needs an account, so without a user this leads to the login and returns. The
    // pop-up is not closed on this path, and the purchase has to be tapped again.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    EditionParts::presentFullScreen(MAKE_SCREEN(steadySign));
    closeAfterAction();
}

void VipDownSteadySignAppView::closeAfterAction()
{
    // The pop-up goes when the setting is exactly "1". With "0" it stays up after each action, and
    // initWithFrame has hidden the close button to match.
    if (AppDelegate::shared().installUrlVipPopCancel == "1")
        removeFromSuperview();
}

// Follows the same setting as the other actions, so a tap on the veil does not force the pop-up
// away.
void VipDownSteadySignAppView::close() { closeAfterAction(); }
