/*
 * Places the ball's centre from the right and bottom edges: on 375 by 812 with allowance 44, (337,
 * 522).
 */
#include "home/balls/UserRecallSuspendedConfig.h"

#include "screenparts/balls/SuspendedBallBaseView.h"
#include "platform/ui/Screen.h"

Gfx::Point UserRecallSuspendedConfig::achiveSuspendedBallCenter()
{
    auto& screen = UI::Screen::main();
    return { screen.width() - 38, screen.height() - 106 - 140 - SuspendedBallBaseView::statusBarAllowance() };
}
