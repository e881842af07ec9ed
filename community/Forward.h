#pragma once

// Forward declarations of the community classes.
class AskQuestionVC;
class CommentCell;
class CommentDetailVC;
class CommentCellDelegate;
class CommentModel;
class SendReplyView;
class UserHomepageVC;
class WriteCommentVC;
class WriteCommentVCDelegate;
