/*
 * Sizes the icons so that five of them and two 7.5-point margins fill the screen width.
 */
#include "home/modules/CommendGameYearFlowLayout.h"

#include "platform/ui/Screen.h"

void CommendGameYearFlowLayout::init()
{
    CommendGamePageFlowLayout::init();
    auto& screen = UI::Screen::main();
    itemWidth = (screen.width() - 15) / 5;
    itemHeight = screen.fit(85);
    spacing = 0;
    leftInset = 7.5;
}

void CommendGameYearFlowLayout::countPages(std::int64_t items)
{
    // A partly filled last page is not counted: 12 items at five to a page give 2.
    _pages = _pageCapacity == 0 ? 0 : items / _pageCapacity;
}
