/*
 * Sets the page step and passes page changes to the weakly held delegate while it is alive.
 */
#include "home/modules/CommendGameTypeView_6Layout.h"

void CommendGameTypeView_6Layout::init()
{
    CommendGamePagedGridLayout::init();
    designPageStep = 305;
}

void CommendGameTypeView_6Layout::pageChanged(std::int64_t page)
{
    if (auto listener = delegate.lock())
        listener->collectionViewPageChange(page);
}
