#include "channels/ZKGameVC.h"

#include "channels/ZKGameVCDelegate.h"
#include "platform/ui/ClassRegistry.h"

UI_REGISTER_CLASS(ZKGameVC)

void ZKGameVC::reportScroll(double translationY)
{
    if (auto host = delegate())
        host->zkScroll(translationY);
}

void ZKGameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->zkScrollDidEndDecelerating();
}

void ZKGameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->zkScrollDidEndDragging();
}
