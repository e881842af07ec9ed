#pragma once

// Forward declarations of the community classes.
class AskQuestionVC;
class CommentCellDelegate;
class CommentDetailVC;
class CommentModel;
class SendReplyView;
class UserHomepageVC;
class WriteCommentVC;
class WriteCommentVCDelegate;
class LevelView;
class UserAskQuestionVC;
class MyCommentVC;
class AskQuestionDetailVC;
class QuestionModel;
class AskQuestionCell;
class AskQuestionCell1;
class AskQuestionTipView;
class WriteQuestionVC;
