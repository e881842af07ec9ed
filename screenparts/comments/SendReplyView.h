#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

class CommentModel;

namespace Fnd {
struct Notification;
}

namespace UI {
class Button;
class Label;
class TextView;
}

// The reply input bar of a comment list: a veil over the host's whole view and a white bar
// riding on the keyboard, with a growing text view (150 UTF-16 units at most) and a send
// button. The host sets the comment answered (another comment's cid drops the draft) and the
// block that receives the reply the server returned. Sending with nobody logged in starts the
// login flow; "ok" to "comment_reply_add" clears the text, shows "回复成功", hides the view
// and runs the block; any other reply shows its "msg" and keeps the draft.
class SendReplyView : public UI::View, public UI::TextViewDelegate {
public:
    UI_OBJECT(SendReplyView, UI::View)

    static constexpr std::size_t maxLength = 150;

    void initWithFrame(const Gfx::Rect& frame) override;

    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_commentModel; }
    void setReplySuccess(std::function<void(const std::shared_ptr<CommentModel>&)> block) { m_replySuccess = std::move(block); }

    const std::shared_ptr<UI::TextView>& replyText() const { return m_replyText; }
    const std::shared_ptr<UI::Button>& sendBtn() const { return m_sendBtn; }
    const std::shared_ptr<UI::View>& downView() const { return m_downView; }
    const std::shared_ptr<UI::View>& textBg() const { return m_textBg; }
    const std::shared_ptr<UI::Label>& placeLab() const { return m_placeLab; }
    const std::shared_ptr<UI::View>& backView() const { return m_backView; }

    // The send button's action.
    void sendReply();
    // Resigns the text view and hides the whole view; the draft stays.
    void hiddenSelf();
    void keyboardChangeFrame(const Fnd::Notification& notification);
    // Grows a reply box to its text, up to 60 points (scrolling from there): the bar keeps its
    // bottom edge and is 15 points taller; the send title is blue while there is text.
    static void growToText(UI::TextView& text, UI::View& bar, UI::View& box, UI::Button& send);
    // The animation a keyboard notification's curve asks for.
    static UI::AnimationOptions keyboardAnimation(const Fnd::Json& userInfo);

    bool shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement) override;
    void textViewDidChange(UI::TextView& view) override;

private:
    void initSubview();
    void replied(const Fnd::Json& reply);

    std::shared_ptr<CommentModel> m_commentModel;
    std::function<void(const std::shared_ptr<CommentModel>&)> m_replySuccess;
    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::View> m_downView;
    std::shared_ptr<UI::View> m_textBg;
    std::shared_ptr<UI::TextView> m_replyText;
    std::shared_ptr<UI::Label> m_placeLab;
    std::shared_ptr<UI::Button> m_sendBtn;
};
