#pragma once

// Forward declarations of the community classes.
class CommentCellDelegate;
class CommentModel;
class SendReplyView;
class WriteCommentVC;
class WriteCommentVCDelegate;
