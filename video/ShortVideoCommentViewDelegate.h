#pragma once

#include <cstdint>
#include <memory>

class CommentModel;

namespace UI {
struct IndexPath;
}

namespace Fnd {
class Str;
}

// What the Video tab's comment panel hands to its host. Each does nothing unless overridden.
class ShortVideoCommentViewDelegate {
public:
    virtual ~ShortVideoCommentViewDelegate() = default;
    virtual void shortVideoCommentView_toLogin() { }
    // Type 1 the comment's writer, 2 the user its reply answers.
    virtual void shortVideoCommentView_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t /*type*/) { }
    // Move 1 scrolls to the replies.
    virtual void shortVideoCommentView_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t /*move*/) { }
    virtual void shortVideoCommentView_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }
    virtual void to_writeComment(const Fnd::Str& /*gameid*/, const Fnd::Str& /*gameName*/) { }
};
