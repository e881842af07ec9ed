/*
 * Overrides the base layout's page step once its init has run, and passes page changes to a
 * delegate still alive.
 */
#include "screenparts/cards/CommendGameWelfareZoneFlowLayout.h"

void CommendGameWelfareZoneFlowLayout::init()
{
    CommendGamePagedGridLayout::init();
    designPageStep = 345;
}

void CommendGameWelfareZoneFlowLayout::pageChanged(std::int64_t page)
{
    if (auto listener = delegate.lock())
        listener->collectionViewPageChange(page);
}
