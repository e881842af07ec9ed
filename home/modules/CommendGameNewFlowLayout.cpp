/*
 * Supplies the card geometry, with sizes scaled and gaps fixed; the base class does the paging.
 */
#include "home/modules/CommendGameNewFlowLayout.h"

#include "platform/ui/Screen.h"

void CommendGameNewFlowLayout::init()
{
    CommendGamePageFlowLayout::init();
    auto& screen = UI::Screen::main();
    itemWidth = screen.fit(251);
    itemHeight = screen.fit(125);
    spacing = 10;
    leftInset = 15;
}
