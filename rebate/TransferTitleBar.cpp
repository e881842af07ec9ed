/*
 * Builds a self-drawn title bar and routes taps on its back button and on its title to one shared
 * callback. The callback is kept on the bar and looked up at each tap, so replacing it later takes
 * effect and an empty one makes the taps do nothing.
 */
#include "rebate/TransferTitleBar.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <utility>

std::shared_ptr<TransferTitleBar> TransferTitleBar::addTo(UI::View& parent, double backImageY, std::function<void()> back)
{
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    auto bar = TransferTitleBar::make(Gfx::Rect { 0, 0, W, S + 44 });
    bar->setBackgroundColor(Gfx::Color::whiteColor());
    bar->backClick = std::move(back);
    // The bar owns the controls that hold this closure, so a strong pointer here would form a
    // cycle and keep the bar alive. The lock holds the bar while the callback runs.
    std::weak_ptr<TransferTitleBar> weak = bar;
    auto goBack = [weak] {
        if (auto self = weak.lock(); self && self->backClick)
            self->backClick();
    };
    bar->titleLab = DetailViews::label(bar.get(), { 50, S, W - 100, 44 }, Fnd::Str(), Gfx::Font::system(16), 0x333333);
    bar->titleLab->setUserInteractionEnabled(true);
    bar->titleLab->addGestureRecognizer(UI::TapGestureRecognizer::make([goBack](UI::GestureRecognizer&) { goBack(); }));
    DetailViews::box(bar.get(), { 0, S + 43, W, 1 }, 0xEEEEEE);
    auto button = DetailViews::button(bar.get(), { 0, S, 50, 44 }, Fnd::Str(), Gfx::Font::system(13), 0x333333, goBack);
    bar->backImg = DetailViews::picture(button.get(), { 16, backImageY, 20, 20 }, UI::Image::named("bt_back"));
    parent.addSubview(bar);
    return bar;
}

// Needs a bar made by addTo, which creates titleLab.
void TransferTitleBar::setTitle(const Fnd::Str& title) { titleLab->setText(Fnd::Str(DetailTexts::converted(title))); }
