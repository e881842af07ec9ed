#include "community/WriteCommentVC.h"

#include "platform/ui/ClassRegistry.h"

UI_REGISTER_CLASS(WriteCommentVC)

void WriteCommentVC::publishSuccess()
{
    if (auto listener = delegate.lock())
        listener->publishSuccess();
    dismissViewController(true);
}
