/*
 * Gives the cancellation screens a common look and common measurements.
 */
#include "account/cancel/CancelAccountPage.h"

#include "kernel/base/BaseVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

CancelAccountPage::Metrics CancelAccountPage::setUp(BaseVC& screen, const char* title)
{
    screen.setTitle(ZMChineseConvert::languageAutoConvert(title));
    screen.view()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    auto& main = UI::Screen::main();
    // Callers unpack these by position, so keep the order. A status bar of 20 gives a top of 64.
    return { main.statusBarHeight() + 44, main.fit(16), main.width() - main.fit(32) };
}
