/*
 * Places the start centre near the bottom right corner: 375 x 812 with a 44-point status bar gives
 * (337, 672).
 */
#include "screenparts/balls/SuspendedConfig.h"

#include "screenparts/balls/SuspendedBallBaseView.h"
#include "platform/ui/Screen.h"

Gfx::Point SuspendedConfig::achiveSuspendedBallCenter()
{
    auto& screen = UI::Screen::main();
    return { screen.width() - 38, screen.height() - 106 - SuspendedBallBaseView::statusBarAllowance() };
}
