#pragma once

#include <cstdint>
#include <memory>

class CommentModel;

namespace UI {
struct IndexPath;
}

// What a comment row (CommentCell) asks of its list. Each does nothing unless overridden.
class CommentCellDelegate {
public:
    virtual ~CommentCellDelegate() = default;
    // The reply button while nobody is logged in.
    virtual void commentCell_login() { }
    // The like button.
    virtual void commentCell_giveZan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }
    // The avatar (the comment, 1), or a name in a reply line (the reply, 1 writer or 2 addressee).
    virtual void commentCell_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t /*type*/) { }
    // A tap in the reply area (the comment or a reply, 1).
    virtual void commentCell_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t /*move*/) { }
    // The reply button while a user is logged in.
    virtual void commentCell_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }
};
