#pragma once

#include "screenparts/comments/CommentWriterDelegate.h"

// The opener of the write-a-comment screen; openers outside the community folder hand the
// screen a CommentWriterDelegate through ScreenOpeners.
class WriteCommentVCDelegate : public CommentWriterDelegate {
};
