#include "channels/BTGameVC.h"

#include "channels/BTGameVCDelegate.h"
#include "platform/ui/ClassRegistry.h"

UI_REGISTER_CLASS(BTGameVC)

void BTGameVC::reportScroll(double translationY)
{
    if (auto host = delegate())
        host->btScroll(translationY);
}

void BTGameVC::reportScrollDidEndDecelerating()
{
    if (auto host = delegate())
        host->btScrollDidEndDecelerating();
}

void BTGameVC::reportScrollDidEndDragging()
{
    if (auto host = delegate())
        host->btScrollDidEndDragging();
}
