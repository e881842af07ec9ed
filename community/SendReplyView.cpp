#include "community/SendReplyView.h"

#include "community/CommentModel.h"

void SendReplyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
}

void SendReplyView::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    m_commentModel = comment;
}

void SendReplyView::sendReply() { }
