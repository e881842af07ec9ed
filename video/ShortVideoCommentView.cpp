#include "video/ShortVideoCommentView.h"

#include "community/CommentModel.h"

void ShortVideoCommentView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    page = 1;
}

void ShortVideoCommentView::close() { setHidden(true); }

void ShortVideoCommentView::getData()
{
    if (commentAry.empty())
        getCommentList();
}

void ShortVideoCommentView::tableRefresh()
{
    page = 1;
    getCommentList();
}

void ShortVideoCommentView::getCommentList() { }

double ShortVideoCommentView::getCellHeight(const std::shared_ptr<CommentModel>&) { return 0; }
