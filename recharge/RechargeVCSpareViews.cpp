/*
 * Builds extra sections and overlays of the recharge page from hand-placed boxes and labels: a
 * text block inside the scroll view, a panel at the bottom of the screen, a reward popup and a
 * PayPal prompt. The reward popup is built on its first showing and afterwards only toggled by its
 * hidden flag, with its mask and its corner tap area leading to the same hide method. The PayPal
 * step picks its path from a config value and reports back with a bool.
 */
#include "recharge/RechargeVC.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/util/ToolClass.h"
#include "payment/PaypalAppealSuccessVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "recharge/PaypalTipView.h"
#include "screenparts/payment/RechargeTexts.h"
#include "recharge/SecurityControlQuestion.h"

namespace {

double spareFit(double value) { return UI::Screen::main().fit(value); }

}

void RechargeVC::addExplainView()
{
    const double W = UI::Screen::main().width();
    // The block hangs directly under the last pay type view, so that view needs its final frame
    // before this runs. Without one, the block starts at the top of the scroll view.
    const double top = m_lastPayTypeView ? m_lastPayTypeView->frame().maxY() : 0;
    m_explainView = DetailViews::box(m_scrollView.get(), { 0, top, W, 100 }, 0xFFFFFF);
    DetailViews::box(m_explainView.get(), { 0, 0, W, 8 }, 0xF2F3F7);
    DetailViews::label(m_explainView.get(), { 16, 18, W - 32, 24 }, Fnd::Str(RechargeTexts::recharge(20)),
        Gfx::Font::boldSystem(spareFit(16)), 0x363840);
    DetailViews::label(m_explainView.get(), { 16, 42, W - 32, 30 }, Fnd::Str(RechargeTexts::recharge(73)),
        Gfx::Font::system(spareFit(14)), 0x8A9099);
}

void RechargeVC::initSelectAmountView()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    const auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    m_selectAmountView = UI::View::make(screen.bounds());
    // The alpha belongs to the background colour, not to the view, because the panel is a subview:
    // fading the view itself would make the panel translucent too.
    m_selectAmountView->setBackgroundColor(Gfx::Color::rgb(0x000000).withAlpha(0.5));
    // Attached to the navigation controller's view rather than the page's own, so the overlay also
    // lies over the navigation bar.
    navigation->view()->addSubview(m_selectAmountView);
    auto panel = DetailViews::box(m_selectAmountView.get(), { 0, H - 480, W, 480 }, 0xFFFFFF);
    panel->layer().setCornerRadius(10);
    // Only the top corners are rounded, as the panel's lower edge sits on the bottom of the
    // screen.
    panel->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    DetailViews::label(panel.get(), { 0, 0, W, 55 }, Fnd::Str(RechargeTexts::rechargeEject(15)), Gfx::Font::boldSystem(spareFit(18)),
        0x323233, Gfx::TextAlignment::Center);
    DetailViews::box(panel.get(), { 0, 55, W, 1 }, 0xEEEEEE);
}

void RechargeVC::showRewardView()
{
    if (m_showRewardView) {
        m_showRewardView->setHidden(false);
        return;
    }
    const auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    // The page holds this popup, so the tap handlers kept inside it take a weak reference; a
    // strong one would form a cycle and keep the page alive.
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    auto hide = [weak] {
        if (auto self = weak.lock())
            self->rewardContentMaskClick();
    };
    m_showRewardView = UI::View::make(screen.bounds());
    view()->addSubview(m_showRewardView);
    auto mask = DetailViews::box(m_showRewardView.get(), screen.bounds(), 0x222222);
    // Fading the whole view is fine here, because the panel is a sibling of the mask and keeps its
    // full opacity.
    mask->setAlpha(0.8);
    tapArea(mask.get(), mask->bounds(), hide);

    const double panelWidth = W - spareFit(114);
    auto panel = DetailViews::box(m_showRewardView.get(), { spareFit(57), (H - spareFit(178)) / 2, panelWidth, spareFit(178) }, 0xFFFFFF);
    panel->layer().setCornerRadius(5);
    // The negative y lets the picture stick out of the card: of its 109 units, 58 lie above the
    // top edge and 51 inside, which leaves the first text line at 56 clear of it.
    DetailViews::picture(panel.get(), { spareFit(49), spareFit(-58), spareFit(168), spareFit(109) }, UI::Image::named("rechargeBanner_icon_01"));
    DetailViews::picture(panel.get(), { panelWidth - spareFit(30), spareFit(10), spareFit(20), spareFit(20) }, UI::Image::named("qj_home_close1"));
    // The tap area is wider than the icon: 40 by 40 in the corner around a 20 by 20 picture,
    // giving 10 units of slack on each side.
    tapArea(panel.get(), { panelWidth - spareFit(40), 0, spareFit(40), spareFit(40) }, hide);

    auto line = [&](double y, const char* text, const Gfx::Font& font) {
        return DetailViews::label(panel.get(), { 0, spareFit(y), panelWidth, spareFit(24) }, Fnd::Str(RechargeTexts::converted(Fnd::Str(text))), font,
            0x222222, Gfx::TextAlignment::Center);
    };
    line(56, "恭喜您获得", Gfx::Font::boldSystem(spareFit(18)));
    auto prize = line(96, "奖励5元代金券一张", Gfx::Font::boldSystem(spareFit(16)));
    Gfx::AttributedText text = ToolClass::labelColor(prize->text(), Gfx::Color::rgb(0xFC8A5A), 5, 2);
    prize->setAttributedText(text);
    line(149, "可在【我的】-【礼券】中查看", Gfx::Font::system(spareFit(13)));
}

void RechargeVC::rewardContentMaskClick()
{
    if (m_showRewardView)
        m_showRewardView->setHidden(true);
}

void RechargeVC::installSecurityControl() { SecurityControlQuestion::ask(*this); }

// Value 1 pushes the appeal success page and 0 puts a tip over the current screen; both return
// false, even when there is no controller to show them on. Any other value shows nothing and is
// the one case that returns true.
bool RechargeVC::showPayPalAppeal()
{
    if (config.m_paypal_show == 1) {
        if (auto navigation = navigationController())
            navigation->pushViewController(PaypalAppealSuccessVC::make(), true);
        return false;
    }
    if (config.m_paypal_show != 0)
        return true;
    auto current = ToolClass::getCurrentViewController();
    if (!current)
        return false;
    // The outermost container found becomes the host, tab bar before navigation, so that the tip
    // also covers the bars. If neither exists, no tip is shown.
    std::shared_ptr<UI::View> host;
    if (current == std::static_pointer_cast<UI::ViewController>(RootTabBar::current()))
        host = current->view();
    else if (auto tabs = current->tabBarController())
        host = tabs->view();
    else if (auto navigation = current->navigationController())
        host = navigation->view();
    if (host)
        host->addSubview(PaypalTipView::make(current->view()->bounds()));
    return false;
}
