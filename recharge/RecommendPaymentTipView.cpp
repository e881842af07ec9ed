/*
 * Lays out a card of rules over a dark mask in one pass from top to bottom, measuring each rule's
 * text to find where the next one and the button go. Mask and button share one handler that hides
 * the view without removing it, so it can be shown again.
 */
#include "recharge/RecommendPaymentTipView.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "screenparts/payment/RechargeTexts.h"

#include <algorithm>

void RecommendPaymentTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    auto& screen = UI::Screen::main();
    auto fit = [&screen](double value) { return screen.fit(value); };
    const double W = frame.width();
    const double H = frame.height();
    // The buttons are subviews of this view and keep the handler, so a strong reference in it
    // would keep the view alive for good.
    std::weak_ptr<RecommendPaymentTipView> weak = sharedAs<RecommendPaymentTipView>();
    auto hide = [weak] {
        if (auto self = weak.lock())
            self->setHidden(true);
    };
    // Added before the card so that it lies beneath it.
    auto mask = DetailViews::button(this, bounds(), Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, hide);
    mask->setBackgroundColor(Gfx::Color::rgb(0x222222).withAlpha(0.8));

    const double panelWidth = W - fit(88);
    auto panel = DetailViews::box(this, { fit(44), (H - fit(310)) / 2, panelWidth, fit(310) }, 0xFFFFFF);
    panel->layer().setCornerRadius(fit(15));
    auto title = DetailViews::label(panel.get(), { 0, fit(20), panelWidth, fit(24) }, RechargeTexts::converted("说明"),
        Gfx::Font::boldSystem(fit(16)), 0x222222, Gfx::TextAlignment::Center);
    double y = title->frame().maxY() + fit(16);
    const char* rules[] = { "1.使用推荐支付成功后奖励15元代金券。 (满68可用)；", "2.代金券奖励自动发放到账号，仅限BT 游戏使用，代金券在【我的】-【礼券】 中查看；",
        "3.推荐优惠活动奖励不可与会员日、支付日 活动奖励叠加；", "4.活动最终解释权归平台官方所有。" };
    const Gfx::Font font = Gfx::Font::system(fit(13));
    // A left margin of 15 leaves 10 on the right.
    const double width = panelWidth - fit(25);
    for (const char* rule : rules) {
        auto label = DetailViews::label(panel.get(), {}, RechargeTexts::converted(rule), font, 0x222222);
        // Must come before measuring: with 0 the text may wrap onto as many lines as it needs, and
        // the measured height counts them.
        label->setNumberOfLines(0);
        const double height = std::min(label->sizeThatFits({ width, 300 }).height, 300.0);
        label->setFrame({ fit(15), y, width, height });
        y += height + fit(10);
    }
    // Swaps the gap of 10 left by the last rule for one of 32 above the button.
    y += fit(32) - fit(10);
    m_confirm = DetailViews::button(panel.get(), { panelWidth / 2 - fit(90), y, fit(180), fit(34) }, RechargeTexts::converted("我知道了"),
        Gfx::Font::system(fit(13)), 0xFFFFFF, hide);
    m_confirm->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_confirm->layer().setCornerRadius(fit(17));
}
