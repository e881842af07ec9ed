#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

class CommentModel;

namespace UI {
class Button;
class TextView;
}

// The reply input bar over the bottom of a detail page: a text view and a send button. The
// owner sets the comment answered (a different comment clears the text) and the block that
// receives the reply the server returned. Sending with nobody logged in starts the login
// flow; "ok" to "comment_reply_add" clears the text, shows "回复成功", hides the bar and runs
// the block; any other reply shows its "msg". Least form: the dimming overlay, the placeholder,
// the keyboard-riding bar and the typing limit are still to be built.
class SendReplyView : public UI::View {
public:
    UI_OBJECT(SendReplyView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_commentModel; }
    void setReplySuccess(std::function<void(const std::shared_ptr<CommentModel>&)> block) { m_replySuccess = std::move(block); }

    const std::shared_ptr<UI::TextView>& replyText() const { return m_replyText; }
    const std::shared_ptr<UI::Button>& sendBtn() const { return m_sendBtn; }
    // The send button's action.
    void sendReply();

private:
    std::shared_ptr<CommentModel> m_commentModel;
    std::function<void(const std::shared_ptr<CommentModel>&)> m_replySuccess;
    std::shared_ptr<UI::TextView> m_replyText;
    std::shared_ptr<UI::Button> m_sendBtn;
};
