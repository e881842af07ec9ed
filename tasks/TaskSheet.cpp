/*
 * Builds a sheet that slides over the page and animates it in and out. The host holds the dimming
 * button and the dimming holds the sheet, so hiding the dimming hides everything. The constructor
 * creates all the views once, and `show` and `hide` then only change frames, the dimming's colour
 * and its hidden flag.
 */
#include "tasks/TaskSheet.h"

#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <utility>

TaskSheet::TaskSheet(UI::View& host, const Gfx::Rect& bounds, double height, std::function<void()> close)
    : m_height(height)
    , m_close(std::move(close))
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    m_dimming = UI::Button::make(bounds);
    m_dimming->setBackgroundColor(Gfx::Color::clear());
    // `close` was moved into the member, so the action copies `m_close`. With its own copy it does
    // not depend on this object staying alive.
    m_dimming->addAction(
        [close = m_close] {
            if (close)
                close();
        },
        UI::ControlEventTouchUpInside);
    host.addSubview(m_dimming);

    m_sheet = UI::View::make({ 0, screen.height(), W, height });
    m_sheet->layer().setCornerRadius(15);
    m_sheet->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    // The gradient is a layer of its own and would fill the square corners without the clipping.
    m_sheet->setClipsToBounds(true);
    m_dimming->addSubview(m_sheet);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame({ 0, 0, W, height });
    gradient->setColors({ Gfx::Color::rgb(0x2294FF), Gfx::Color::rgb(0x8D41F6) });
    gradient->setStartPoint({ 0, 0 });
    gradient->setEndPoint({ 1, 1 });
    m_sheet->layer().addSublayer(gradient);

    // The handle is added after the gradient so that it is drawn above it. Its left edge lies half
    // its width before the middle: if `fit` leaves sizes unchanged, a width of 375 puts it at
    // 157.5.
    m_handle = UI::View::make({ W / 2 - screen.fit(30), screen.fit(10), screen.fit(60), screen.fit(3) });
    m_handle->setBackgroundColor(Gfx::Color::whiteColor());
    m_handle->layer().setCornerRadius(screen.fit(1.5));
    m_sheet->addSubview(m_handle);
}

// Measured from the sheet's top, so it can serve directly to place content below the handle.
double TaskSheet::handleBottom() const { return m_handle->frame().maxY(); }

std::shared_ptr<UI::Button> TaskSheet::addCloseButton(const Gfx::Rect& frame, const Fnd::Str& title, const Gfx::Font& font)
{
    auto button = UI::Button::make(frame);
    button->setTitle(title);
    button->setTitleColor(Gfx::Color::whiteColor());
    button->titleLabel()->setFont(font);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(Gfx::Color::whiteColor());
    button->layer().setCornerRadius(frame.size.height / 2);
    button->addAction(
        [close = m_close] {
            if (close)
                close();
        },
        UI::ControlEventTouchUpInside);
    m_sheet->addSubview(button);
    return button;
}

void TaskSheet::show()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    // A sheet 300 high on a screen 667 high stops at 367.
    const double top = screen.height() - m_height;
    const double height = m_height;
    // The colour and the hidden flag are set outside the animation, so the fade starts from clear
    // on a visible view.
    m_dimming->setBackgroundColor(Gfx::Color::clear());
    m_dimming->setHidden(false);
    // The blocks hold the views themselves and not this object, which may go away during the
    // slide.
    auto dimming = m_dimming;
    auto sheet = m_sheet;
    UI::View::animate(slideDuration, [dimming, sheet, W, top, height] {
        dimming->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.7));
        sheet->setFrame({ 0, top, W, height });
    });
}

void TaskSheet::hide()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double height = m_height;
    auto dimming = m_dimming;
    auto sheet = m_sheet;
    UI::View::animate(
        slideDuration,
        [dimming, sheet, W, H, height] {
            dimming->setBackgroundColor(Gfx::Color::clear());
            sheet->setFrame({ 0, H, W, height });
        },
        [dimming](bool) { dimming->setHidden(true); });
}
