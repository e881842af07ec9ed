/*
 * Builds a centred card inside a dimmed view and gives its two buttons their actions. `make` is
 * the way in: it sets the frame, then `initSubview` lays out text and buttons from the main
 * screen's size. Both button handlers take the view off the screen, and the confirm path then
 * looks up the navigation controller and pushes the next form.
 */
#include "recharge/PaypalTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "payment/PaypalAppealVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

std::shared_ptr<PaypalTipView> PaypalTipView::make(const Gfx::Rect& frame)
{
    auto view = UI::alloc<PaypalTipView>();
    view->initWithFrame(frame);
    view->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    view->initSubview();
    return view;
}

void PaypalTipView::initSubview()
{
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    // Fonts scale with a 375-point-wide layout: at 414 points an 18-point font becomes about 19.9.
    // Card height and row heights stay fixed.
    const double s = width / 375;
    const double cardWidth = width - 40;
    const double cardHeight = 250;

    auto container = DetailViews::box(this, { 20, (screen.height() - cardHeight) / 2, cardWidth, cardHeight }, 0xFFFFFF);
    container->setBackgroundColor(Gfx::Color::clear());
    m_card = DetailViews::box(container.get(), { 0, 0, cardWidth, cardHeight }, 0xFFFFFF);
    DetailViews::round(*m_card, 10);
    auto* card = m_card.get();

    auto title = DetailViews::label(card, { 0, 10, cardWidth, 40 }, Fnd::Str(DetailTexts::recharge(66)), Gfx::Font::boldSystem(18 * s),
        0x363840, Gfx::TextAlignment::Center);
    auto greeting = DetailViews::label(card, { 20, title->frame().maxY(), cardWidth - 40, 20 }, Fnd::Str(DetailTexts::recharge(67)),
        Gfx::Font::system(15 * s), 0x363840);
    auto body = DetailViews::label(card, { 20, greeting->frame().maxY(), cardWidth - 40, 80 }, Fnd::Str(DetailTexts::recharge(68)),
        Gfx::Font::system(15 * s), 0x363840);
    // Zero lifts the line limit, so the text wraps within its 80 points. The four texts end at
    // 170, which leaves 30 points above the buttons at 200.
    body->setNumberOfLines(0);
    DetailViews::label(card, { 20, body->frame().maxY(), cardWidth - 40, 20 }, Fnd::Str(DetailTexts::recharge(69)), Gfx::Font::system(15 * s),
        0x363840);

    // The view owns the buttons and they keep these handlers, so a strong pointer here would form
    // a cycle.
    std::weak_ptr<PaypalTipView> weak = sharedAs<PaypalTipView>();
    m_ignoreButton = DetailViews::button(card, { 0, cardHeight - 50, cardWidth / 2, 50 }, Fnd::Str(DetailTexts::recharge(70)),
        Gfx::Font::system(18 * s), 0x363840, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
    m_confirmButton = DetailViews::button(card, { cardWidth / 2, cardHeight - 50, cardWidth / 2, 50 }, Fnd::Str(DetailTexts::recharge(25)),
        Gfx::Font::system(18 * s), 0x288DFF, [weak] {
            if (auto self = weak.lock())
                self->trustApp();
        });
    DetailViews::box(card, { 0, cardHeight - 50, cardWidth, 0.5 }, 0xC6C6C6);
    DetailViews::box(card, { cardWidth / 2, cardHeight - 50, 0.5, 50 }, 0xC6C6C6);
}

void PaypalTipView::close() { removeFromSuperview(); }

void PaypalTipView::trustApp()
{
    // Keeps itself alive until the form is pushed.
    auto self = sharedAs<PaypalTipView>();
    removeFromSuperview();
    auto current = ToolClass::getCurrentViewController();
    auto navigation = current ? current->navigationController() : nullptr;
    // Without a navigation controller the tip is already gone and nothing is pushed.
    if (navigation)
        navigation->pushViewController(PaypalAppealVC::make(), true);
}
