#include "channels/H5GameVC.h"

#include "channels/H5GameVCDelegate.h"
#include "platform/ui/ClassRegistry.h"

UI_REGISTER_CLASS(H5GameVC)

void H5GameVC::reportScroll(double translationY)
{
    if (auto host = delegate())
        host->h5Scroll(translationY);
}

void H5GameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->h5ScrollDidEndDecelerating();
}

void H5GameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->h5ScrollDidEndDragging();
}
