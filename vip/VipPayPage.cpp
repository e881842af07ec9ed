/*
 * Provides the shared frame of the pay pages: layout helpers that a subclass calls, and the path
 * from an order's reply to its channel and back to a result. Selection, prices and currencies live
 * in the rows object, which this class drives but does not duplicate. The subclass places the
 * order in toPay and passes the reply to handOff; results return through the payment notification,
 * the delegate calls or the paid callback.
 */
#include "vip/VipPayPage.h"

#include "screenparts/views/EditionParts.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/payment/VipPayHandOff.h"

void VipPayPage::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // Loading resets the chosen row and the currency and fixes how amounts are listed, so it has
    // to come before the rows get their pay channels. The virtual call is possible here because
    // the object is fully constructed by now.
    m_rows->load(listedAmounts());
    // The integer's value is irrelevant. Its address identifies this page's registration, and
    // dealloc removes the observer by that same address.
    m_observerOwner = std::make_shared<int>(0);
    std::weak_ptr<VipPayPage> weak = sharedAs<VipPayPage>();
    Fnd::NotificationCenter::defaultCenter().addObserver(
        m_observerOwner, "PayResult", nullptr, [weak](const Fnd::Notification& notification) {
            if (auto self = weak.lock())
                self->PayResult(notification);
        });
}

void VipPayPage::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // A subclass that keeps the system bar opts out through hidesNavigationBar.
    if (auto navigation = navigationController(); navigation && hidesNavigationBar())
        navigation->setNavigationBarHidden(true, animated);
}

void VipPayPage::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    // Shown again without asking hidesNavigationBar, so the next page on the stack does not
    // inherit a hidden bar.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void VipPayPage::dealloc()
{
    // The token is null if the view was never loaded, and then there is no registration to remove.
    if (m_observerOwner)
        Fnd::NotificationCenter::defaultCenter().removeObserver(m_observerOwner.get());
    BaseVC::dealloc();
}

void VipPayPage::addTopBar(
    const std::string& title, std::uint32_t background, std::uint32_t titleColor, std::shared_ptr<const Gfx::Image> backImage)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    // The bar reaches up behind the status bar, while the title and the back button start below it
    // at S. The scroll body starts at the same S + 44.
    auto bar = UI::View::make({ 0, 0, W, S + 44 });
    bar->setBackgroundColor(ToolClass::colorWithHex(background));
    view()->addSubview(bar);
    bar->addSubview(E::label({ 0, S, W, 44 }, title, Gfx::Font::boldSystem(E::s(18)), titleColor, Gfx::TextAlignment::Center));
    std::weak_ptr<VipPayPage> weak = sharedAs<VipPayPage>();
    auto backButton = E::button({ 0, S, 44, 44 }, weak, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    backButton->setImage(std::move(backImage));
    bar->addSubview(backButton);
}

void VipPayPage::addScrollBody()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    const double S = UI::Screen::main().statusBarHeight();
    m_scrollView = UI::ScrollView::make({ 0, S + 44, W, H - S - 44 });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);
}

// The body must already have its final height, because the confirm button is placed once from the
// bottom edge and is not moved afterwards. The rows go below the heading, whose bottom edge is
// their starting point.
void VipPayPage::buildPayBlock(
    UI::View& body, double top, double stripHeight, bool thickLastLines, std::uint32_t left, std::uint32_t right)
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    auto strip = UI::View::make({ 0, top, W, stripHeight });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xF8F8F8));
    body.addSubview(strip);
    auto heading = E::label({ E::s(16), strip->frame().maxY() + E::s(8), W - 110, E::s(34) }, "选择支付方式",
        Gfx::Font::boldSystem(E::s(16)), 0x222222);
    body.addSubview(heading);
    m_rows->buildRows(body, heading->frame().maxY(), thickLastLines);

    // The confirm button keeps its distance from the bottom of the visible body.
    auto area = UI::View::make({ E::s(16), body.frame().height() - E::s(74), W - E::s(32), E::s(44) });
    area->setBackgroundColor(Gfx::Color::clear());
    area->layer().setCornerRadius(E::s(22));
    // Clipping cuts the gradient to the capsule; the radius of 22 is half the height of 44.
    area->setClipsToBounds(true);
    E::horizontalGradient(*area, left, right);
    body.addSubview(area);
    std::weak_ptr<VipPayPage> weak = sharedAs<VipPayPage>();
    m_confirmButton = E::button(area->bounds(), weak, [weak] {
        if (auto self = weak.lock())
            self->toPay();
    });
    m_confirmButton->setTitle(E::text("确认支付"));
    m_confirmButton->setTitleColor(Gfx::Color::whiteColor());
    m_confirmButton->titleLabel()->setFont(Gfx::Font::boldSystem(E::s(16)));
    area->addSubview(m_confirmButton);

    // Built last and on the page's view instead of the body, so the sheet covers the rows and the
    // button and does not scroll with them.
    m_rows->initCurrencyCodeView(*view());
}

void VipPayPage::handOff(const Fnd::Json& reply, const std::string& code)
{
    auto self = sharedAs<VipPayPage>();
    // The paid callback may come after the user has left, so it holds the page weakly and does
    // nothing once the page is gone. It calls the virtual alipayPaid, which lets a subclass choose
    // its own ending.
    std::weak_ptr<VipPayPage> page = self;
    VipPayHandOff::handleOrderReply({ self, weakAs<UI::AlertViewDelegate>(), weakAs<SDKPayDoVCDelegate>(),
                                        [page] {
                                            if (auto paid = page.lock())
                                                paid->alipayPaid();
                                        } },
        reply, code, m_wx_plug_url);
}

void VipPayPage::alipayPaid() { VipPayHandOff::showMembershipOpened(*this); }

void VipPayPage::PayResult(const Fnd::Notification& notification) { VipPayHandOff::showPayResult(notification); }

void VipPayPage::payData(const Fnd::Json& data) { VipPayHandOff::showPayData(data); }

void VipPayPage::alertViewClickedButtonAtIndex(int index)
{
    // Other indexes leave the question without effect. The install uses the same address member
    // that handOff passes along.
    if (index != 1)
        return;
    VipPayHandOff::installPlugIn(m_wx_plug_url);
}

void VipPayPage::openSecurityControlFailed() { VipPayHandOff::openSecurityControlFailed(*this); }
