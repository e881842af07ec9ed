/*
 * Slides a share panel over a host view and takes it away again. show and hide work on the same
 * two pointers, `mask` and `zrView`, which are set together and cleared together; zrView also
 * serves as the sign that a panel is up.
 */
#include "screenparts/activities/InviteSharePanel.h"

#include "screenparts/activities/ZRView.h"
#include "platform/render/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

void InviteSharePanel::show(UI::View& host, const Fnd::Json& inviteInfo, std::function<void()> maskTapped)
{
    // A second call would overwrite both pointers and leave the first mask on the host with
    // nothing to remove it.
    if (zrView)
        return;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    mask = UI::View::make(UI::Screen::main().bounds());
    mask->setBackgroundColor(Gfx::Color::black());
    mask->setAlpha(0.4);
    mask->setUserInteractionEnabled(true);
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([maskTapped = std::move(maskTapped)](UI::GestureRecognizer&) {
        if (maskTapped)
            maskTapped();
    }));
    host.addSubview(mask);
    // Starts just below the screen: with H = 800 it moves from y = 800 to y = 500.
    zrView = ZRView::make({ 0, H, W, 300 }, inviteInfo);
    zrView->setUserInteractionEnabled(true);
    host.addSubview(zrView);
    auto panel = zrView;
    UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H - 300, W, 300 }); });
}

void InviteSharePanel::hide()
{
    if (!zrView || !mask)
        return;
    // The members are emptied before the animation, so isShown is false at once and a new panel
    // can be shown while this one leaves. The blocks' copies keep the old views alive until they
    // are removed.
    auto panel = std::move(zrView);
    auto dim = std::move(mask);
    zrView = nullptr;
    mask = nullptr;
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    UI::View::animate(0.25, [panel, W, H] { panel->setFrame({ 0, H, W, 300 }); }, [panel, dim](bool) {
        UI::View::animate(0.15, [dim] { dim->setAlpha(0); }, [panel, dim](bool) {
            dim->removeFromSuperview();
            panel->removeFromSuperview();
        });
    });
}
