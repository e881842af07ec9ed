/*
 * Keeps the state of the busy indicator and draws it as a dark panel in the middle of the key
 * window. show and showError record the call, set the shared visible flag, error flag and text,
 * and then rebuild the panel from them; dismiss clears the three and takes the panel down. State
 * and panel are separate: without a key window the indicator still counts as visible, but nothing
 * is drawn.
 */
#include "platform/services/BusyIndicatorStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace Svc {

BusyIndicator& BusyIndicator::shared()
{
    return BusyIndicatorStandIn::shared();
}

BusyIndicatorStandIn::BusyIndicatorStandIn(Fnd::Environment& environment)
    // Shown and dismissed around most requests: its calls are debug lines.
    : ServiceStandIn(environment, "BusyIndicator", Fnd::LogLevel::debug)
{
}

BusyIndicatorStandIn::~BusyIndicatorStandIn()
{
    // Dropping m_view alone would leave the panel in the window, which it was added to as a
    // subview.
    if (m_view)
        m_view->removeFromSuperview();
}

BusyIndicatorStandIn& BusyIndicatorStandIn::shared()
{
    return Fnd::Environment::current().get<BusyIndicatorStandIn>();
}

void BusyIndicatorStandIn::show(const Fnd::Str& text)
{
    record("show", Fnd::Json::object({ { "text", Fnd::Json(text) } }));
    m_visible = true;
    m_error = false;
    m_text = text;
    buildView();
}

void BusyIndicatorStandIn::showError(const Fnd::Str& text)
{
    record("showError", Fnd::Json::object({ { "text", Fnd::Json(text) } }));
    m_visible = true;
    m_error = true;
    m_text = text;
    buildView();
}

void BusyIndicatorStandIn::dismiss()
{
    // Recorded before the flag is cleared, so "wasVisible" tells the state the call found.
    record("dismiss", Fnd::Json::object({ { "wasVisible", m_visible } }));
    m_visible = false;
    m_error = false;
    m_text = Fnd::Str();
    if (m_view) {
        m_view->removeFromSuperview();
        m_view.reset();
    }
}

// Replaces the panel instead of changing it, so a second show never stacks two. Without a key
// window m_view stays null until a later show finds one.
void BusyIndicatorStandIn::buildView()
{
    if (m_view) {
        m_view->removeFromSuperview();
        m_view.reset();
    }
    auto window = UI::Screen::main().keyWindow();
    if (!window)
        return;
    bool hasText = !m_text.isEmpty();
    double width = hasText ? 140 : 90;
    double height = hasText ? 110 : 90;
    auto bounds = window->bounds();
    auto panel = UI::View::make({ bounds.midX() - width / 2, bounds.midY() - height / 2, width, height });
    panel->setBackgroundColor(Gfx::Color::black().withAlpha(0.8));
    panel->layer().setCornerRadius(8);
    panel->setAccessibilityIdentifier(Fnd::Str(viewIdentifier));

    // In the panel's coordinates, 36 points square. With text, x is 140 / 2 - 18 = 52 and the mark
    // ends at y 56, 10 above the label; without text both are 90 / 2 - 18 = 27.
    const Gfx::Rect markFrame { width / 2 - 18, hasText ? 20 : height / 2 - 18, 36, 36 };
    if (m_error) {
        auto mark = UI::Label::make(markFrame);
        mark->setText("\u2715");
        mark->setTextColor(Gfx::Color::whiteColor());
        mark->setFont(Gfx::Font::system(30));
        mark->setTextAlignment(Gfx::TextAlignment::Center);
        panel->addSubview(mark);
    } else {
        auto spinner = UI::ActivityIndicatorView::make(UI::ActivityIndicatorStyle::WhiteLarge);
        spinner->setFrame(markFrame);
        spinner->startAnimating();
        panel->addSubview(spinner);
    }

    if (hasText) {
        auto label = UI::Label::make({ 8, 66, width - 16, 34 });
        label->setText(m_text);
        label->setTextColor(Gfx::Color::whiteColor());
        label->setFont(Gfx::Font::system(14));
        label->setNumberOfLines(2);
        label->setTextAlignment(Gfx::TextAlignment::Center);
        panel->addSubview(label);
    }
    window->addSubview(panel);
    m_view = panel;
}

}
