/*
 * Builds the pop-up card shared by the edition screens and routes its taps. initWithFrame() lays
 * out the dimmed background, the panel and its contents from top to bottom, lets the subclass fill
 * them through initSubview(), and then starts the zoom. The two main buttons lead to the
 * subclass's installClick(), while the veil and the close button share one handler that ends in
 * close().
 */
#include "vip/SteadySignCardView.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void SteadySignCardView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    // The handlers belong to buttons inside this view, so a strong pointer in them would form a
    // cycle and keep the view alive for good.
    std::weak_ptr<SteadySignCardView> weak = sharedAs<SteadySignCardView>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->close();
    };
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    auto veil = E::button({ 0, 0, W, H }, weak, close);
    // The veil lies over a background of the same colour, so the dimming adds up: 1 - 0.6 x 0.6 =
    // 0.64 black where both cover the screen.
    veil->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    addSubview(veil);

    m_backView = UI::View::make({ E::s(40), (H - E::s(392) - 30) / 2, W - E::s(80), E::s(392) - 30 });
    addSubview(m_backView);
    const double cardWidth = m_backView->frame().width();
    m_closeButton = E::button({ W - E::s(75), E::s(17), E::s(13), E::s(13) }, weak, close);
    m_closeButton->setBackgroundImage(UI::Image::named("DownSteadySign_close"));
    // Read once, when the card is built, whereas close() reads the setting again at each call.
    m_closeButton->setHidden(AppDelegate::shared().installUrlVipPopCancel == "0");
    m_backView->addSubview(m_closeButton);

    auto panel = UI::View::make({ 0, E::s(40), cardWidth, E::s(342) });
    panel->setBackgroundColor(Gfx::Color::whiteColor());
    panel->layer().setCornerRadius(E::s(20));
    // Clipping cuts the header picture to the rounded corners and removes the 3 units by which it
    // starts left of the panel.
    panel->setClipsToBounds(true);
    m_backView->addSubview(panel);
    auto header = UI::ImageView::make(Gfx::Rect { -3, 0, panel->frame().width() + 3, E::s(135) });
    header->setImage(UI::Image::named("DownSteadySign"));
    panel->addSubview(header);
    auto warning = E::label({ 15, header->frame().maxY() + E::s(4), cardWidth - 30, E::s(42) },
        "        企业级App会因掉签，导致闪退不能正常使用，请下载安装稳定版App！", Gfx::Font::boldSystem(E::s(16)), 0x773333);
    warning->setBackgroundColor(Gfx::Color { 1, 0.95, 0.95, 1 });
    warning->setNumberOfLines(0);
    warning->setAdjustsFontSizeToFitWidth(true);
    panel->addSubview(warning);
    m_subtitle = E::label({ 0, warning->frame().maxY(), cardWidth, E::s(24) }, "", Gfx::Font::boldSystem(E::s(14)), 0xAAAAAA,
        Gfx::TextAlignment::Center);
    panel->addSubview(m_subtitle);

    auto makeButton = [&](int tag, double y) {
        auto made = UI::Button::make({ E::s(26), y, cardWidth - E::s(52), E::s(40) });
        made->setTag(tag);
        made->layer().setCornerRadius(E::s(20));
        made->setClipsToBounds(true);
        // Weak as well, since a button whose own handler held it strongly would never be freed.
        std::weak_ptr<UI::Button> weakButton = made;
        made->addTarget(weak, [weak, weakButton] {
            auto self = weak.lock();
            auto sender = weakButton.lock();
            if (self && sender)
                self->installClick(*sender);
        }, UI::ControlEventTouchUpInside);
        panel->addSubview(made);
        return made;
    };
    // Each frame follows from the one above. Without scaling, the header ends at 135, the warning
    // at 181 and the subtitle at 205; the buttons then take 218 to 258 and 274 to 314 of the
    // panel's 342.
    m_button0 = makeButton(firstButtonTag, m_subtitle->frame().maxY() + E::s(13));
    m_button0->setBackgroundColor(ToolClass::colorWithHex(0x229AFB));
    m_button0->setTitleColor(Gfx::Color::whiteColor());
    m_button1 = makeButton(firstButtonTag + 1, m_button0->frame().maxY() + E::s(16));
    m_button1->setBackgroundColor(Gfx::Color::whiteColor());
    m_button1->setTitleColor(ToolClass::colorWithHex(0x229AFB));
    m_button1->layer().setBorderColor(ToolClass::colorWithHex(0x229AFB));
    m_button1->layer().setBorderWidth(1);

    // Called once all the shared views exist, because subclasses set titles and fonts on them and
    // may move or hide the buttons.
    initSubview();
    E::zoomIn(m_backView->layer());
}

void SteadySignCardView::close()
{
    if (AppDelegate::shared().installUrlVipPopCancel == "1")
        removeFromSuperview();
}
