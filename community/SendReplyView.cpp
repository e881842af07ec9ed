/*
 * Lays out a text view beside a send button and posts the typed text as an answer to the comment
 * set by the owner. A tap passes the login check, then the check for a comment, and only then
 * reaches the server. The outcome comes back in a callback that may outlive the view.
 */
#include "community/SendReplyView.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/CommentModel.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/startup/TempData.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

void SendReplyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    m_replyText = UI::TextView::make({ 15, 8, frame.width() - 100, frame.height() - 16 });
    m_replyText->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    addSubview(m_replyText);
    m_sendBtn = UI::Button::make({ frame.width() - 75, 8, 60, frame.height() - 16 });
    m_sendBtn->setTitle(ZMChineseConvert::languageAutoConvert("发送"));
    m_sendBtn->setTitleColor(Gfx::Color::whiteColor());
    m_sendBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    std::weak_ptr<SendReplyView> weakSelf = sharedAs<SendReplyView>();
    m_sendBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->sendReply();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_sendBtn);
}

void SendReplyView::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // The comparison must come before the assignment below. It compares pointers, so setting the
    // same object again keeps a half-typed reply, while another object for the same comment clears
    // it.
    if (comment != m_commentModel && m_replyText)
        m_replyText->setText("");
    m_commentModel = comment;
}

void SendReplyView::sendReply()
{
    // Login is checked first, so a user who is not logged in goes to the login screen even when no
    // comment is set.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    if (!m_commentModel)
        return;
    std::weak_ptr<SendReplyView> weakSelf = sharedAs<SendReplyView>();
    CommunityApi::replyToCommentOrReply(m_replyText->text(), m_commentModel->cid, "",
        [weakSelf](const Fnd::Json& reply) {
            // If the view is gone when the reply arrives, no message is shown and the owner's
            // block does not run.
            auto self = weakSelf.lock();
            if (!self)
                return;
            // A refusal leaves the text and the bar in place, so the user can edit and send again.
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            self->m_replyText->setText("");
            ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("回复成功"));
            self->setHidden(true);
            // The bar is already cleared and hidden when the block runs, so the owner may change
            // either without it being undone here.
            if (self->m_replySuccess)
                self->m_replySuccess(CommentModel::modelWithDict(reply["data"]));
        },
        [](const Fnd::Json&) { JumpToAppointVC::home_to_login(); }, [](const HTTPError&) { });
}
