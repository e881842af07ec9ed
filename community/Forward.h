/*
 * Lets headers hold pointers or references to these classes without including their definitions,
 * which helps to avoid include cycles.
 */
#pragma once

// Forward declarations of the community classes.
class AskQuestionVC;
class CommentDetailVC;
class UserHomepageVC;
class WriteCommentVC;
class WriteCommentVCDelegate;
class UserAskQuestionVC;
class MyCommentVC;
class AskQuestionDetailVC;
class QuestionModel;
class AskQuestionCell;
class AskQuestionCell1;
class AskQuestionTipView;
class WriteQuestionVC;
