#pragma once

#include "platform/ui/IndexPath.h"

#include <memory>

class CommentModel;

// What a row of a user's own comments asks its list for.
class MyCommentCellDelegate {
public:
    virtual ~MyCommentCellDelegate() = default;
    // The game head was tapped.
    virtual void to_gameDetail(const std::shared_ptr<CommentModel>&) { }
    // The refused comment's link to the refusal rules was tapped.
    virtual void to_refuseCommentReason() { }
    // The like button of a comment not yet liked was tapped.
    virtual void commentIncomeCell_zan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }
};
