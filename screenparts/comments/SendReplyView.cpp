/*
 * Shows a reply bar over a dimmed backdrop, moves it with the keyboard, grows it with the text and
 * sends the reply. The owner sets the comment first; typing passes through shouldChangeTextInRange
 * and then textViewDidChange, and the send button runs sendReply, whose answer comes back to
 * replied. The view hides rather than removing itself, so its text and comment outlive a
 * dismissal. The asynchronous steps hold the view weakly, as it may be gone when they run.
 */
#include "screenparts/comments/SendReplyView.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/TypingLimit.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace {

// Looks the text up at each call and keeps no copy, so replied refreshes the placeholder from the
// table as it is then.
std::string replyBarText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

// "回复Ta".
Fnd::Str replyBarPlaceholder() { return Fnd::Str(replyBarText(317) + "Ta"); }

}

void SendReplyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    std::weak_ptr<SendReplyView> weak = weakAs<SendReplyView>();
    Fnd::NotificationCenter::defaultCenter().addObserver(weak, UI::Keyboard::willChangeFrameNotification, nullptr,
        [this](const Fnd::Notification& notification) { keyboardChangeFrame(notification); });
    initSubview();
}

void SendReplyView::initSubview()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<SendReplyView> weak = weakAs<SendReplyView>();

    m_backView = UI::View::make(bounds());
    m_backView->setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    m_backView->setUserInteractionEnabled(true);
    m_backView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->hiddenSelf();
    }));
    // Added before the bar so that it lies beneath: a tap on the bar does not reach the recognizer
    // that hides the view.
    addSubview(m_backView);

    m_downView = UI::View::make({ 0, H - 50, W, 50 });
    m_downView->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(m_downView);

    // The box ends at W - 90 and the send button starts at W - 80. On a screen 375 wide they span
    // 20 to 285 and 295 to 355.
    m_textBg = UI::View::make({ 20, 10, W - 110, 30 });
    m_textBg->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_textBg->layer().setCornerRadius(15);
    m_textBg->setClipsToBounds(true);
    m_downView->addSubview(m_textBg);

    m_replyText = UI::TextView::make({ 10, 0, m_textBg->frame().width() - 20, 30 });
    m_replyText->setFont(Gfx::Font::system(14));
    m_replyText->setTextColor(ToolClass::colorWithHex(0x232323));
    m_replyText->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    m_replyText->setDelegate(std::weak_ptr<UI::TextViewDelegate>(sharedAs<SendReplyView>()));
    m_textBg->addSubview(m_replyText);

    m_placeLab = UI::Label::make({ 3, 0, m_replyText->frame().width(), 30 });
    m_placeLab->setFont(Gfx::Font::system(13));
    m_placeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    m_placeLab->setNumberOfLines(0);
    m_placeLab->setText(replyBarPlaceholder());
    m_replyText->addSubview(m_placeLab);

    m_sendBtn = UI::Button::make({ W - 80, 10, 60, 30 });
    m_sendBtn->setTitle(Fnd::Str(replyBarText(320)));
    m_sendBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    m_sendBtn->titleLabel()->setFont(Gfx::Font::system(14));
    m_sendBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->sendReply();
    }, UI::ControlEventTouchUpInside);
    m_downView->addSubview(m_sendBtn);
}

void SendReplyView::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // Compares with the old comment before replacing it. Reopening the bar for the same cid keeps
    // the unsent text; another comment, or a null one on either side, clears it and brings the
    // placeholder back.
    if (!m_commentModel || !comment || comment->cid != m_commentModel->cid) {
        m_replyText->setText("");
        m_placeLab->setHidden(false);
    }
    m_commentModel = comment;
}

// Gives up the keyboard before hiding. The typed text is not touched, so setCommentModel can keep
// it for the same comment.
void SendReplyView::hiddenSelf()
{
    m_replyText->resignFirstResponder();
    setHidden(true);
}

// Values other than 0 to 3 have no named curve and fall to the default, so the bar still moves
// smoothly.
UI::AnimationOptions SendReplyView::keyboardAnimation(const Fnd::Json& userInfo)
{
    UI::AnimationOptions options;
    switch (userInfo[UI::Keyboard::curveKey].intValue()) {
    case 1: options.curve = UI::AnimationCurve::EaseIn; break;
    case 2: options.curve = UI::AnimationCurve::EaseOut; break;
    case 3: options.curve = UI::AnimationCurve::Linear; break;
    case 0: options.curve = UI::AnimationCurve::EaseInOut; break;
    default: options.curve = UI::AnimationCurve::EaseOut; break; // the system's keyboard curve
    }
    return options;
}

void SendReplyView::keyboardChangeFrame(const Fnd::Notification& notification)
{
    const Fnd::Json& info = notification.userInfo;
    // Element 1 of the end frame is the keyboard's top edge in screen coordinates. It is used
    // below as a y in this view, so the view has to start at the top of the screen.
    const double endY = info[UI::Keyboard::frameEndKey][1].doubleValue();
    const double duration = info[UI::Keyboard::durationKey].doubleValue();
    const UI::AnimationOptions options = keyboardAnimation(info);
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<SendReplyView> weak = weakAs<SendReplyView>();
    UI::View::animate(duration, 0, options, [weak, endY, W, H] {
        auto self = weak.lock();
        if (!self)
            return;
        // Read when the block runs, so a bar that has grown keeps its height. With H = 800, endY =
        // 500 and a bar 50 high, the bar goes to y = 450.
        const double height = self->m_downView->frame().height();
        self->m_downView->setFrame({ 0, endY - height, W, height });
        // A keyboard that has left the screen ends at H or below, and the bar disappears with it.
        self->m_downView->setHidden(endY >= H);
        self->layoutIfNeeded();
    });
}

// Runs before the edit is applied. Text views other than the bar's own are let through; for the
// reply text, TypingLimit decides with maxLength.
bool SendReplyView::shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement)
{
    if (&view != m_replyText.get())
        return true;
    if (!replacement.empty())
        m_placeLab->setHidden(true);
    else if (range.location == 0 && range.length == 1)
        m_placeLab->setHidden(false);
    return TypingLimit::allowChange(view, range, replacement, maxLength);
}

void SendReplyView::textViewDidChange(UI::TextView& view) { growToText(view, *m_downView, *m_textBg, *m_sendBtn); }

// Works only on the views passed in. The bar's bottom edge stays where it is and the top moves, so
// the bar grows away from the keyboard: with its bottom at 500, a text needing 45 gives a bar 60
// high at y = 440.
void SendReplyView::growToText(UI::TextView& text, UI::View& bar, UI::View& box, UI::Button& send)
{
    // The width is kept and the height left practically unlimited, so the result is what the
    // wrapped text really needs.
    const double needed = text.sizeThatFits({ text.frame().width(), 1e6 }).height;
    text.setScrollEnabled(needed >= 60);
    // Growth stops at 60, where scrolling takes over: a text needing 80 gets 60, and the bar
    // becomes 75 high.
    const double height = std::min(needed, 60.0);
    const Gfx::Rect frame = bar.frame();
    bar.setFrame({ frame.x(), frame.maxY() - height - 15, frame.width(), height + 15 });
    // The 15 points added to the bar are split evenly, 7.5 above and below the box.
    box.setFrame({ box.frame().x(), 7.5, box.frame().width(), height });
    text.setFrame({ text.frame().x(), 0, text.frame().width(), height });
    send.setTitleColor(ToolClass::colorWithHex(text.text().utf8().empty() ? 0x999999 : 0x288DFF));
}

void SendReplyView::sendReply()
{
    m_replyText->resignFirstResponder();
    // The login check comes before the one for a comment, so a user who is not logged in is sent
    // to the login screen either way. The typed text stays.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    if (!m_commentModel)
        return;
    std::weak_ptr<SendReplyView> weak = weakAs<SendReplyView>();
    // The text is not cleared here but in replied, once the state is "ok". The other two callbacks
    // leave it in place, so it can be sent again.
    CommunityApi::replyToCommentOrReply(m_replyText->text(), m_commentModel->cid, "",
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->replied(reply);
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void SendReplyView::replied(const Fnd::Json& reply)
{
    // Any state but "ok", a missing one included, shows the answer's message and leaves the bar
    // open with its text.
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    m_replyText->setText("");
    m_placeLab->setHidden(false);
    m_placeLab->setText(replyBarPlaceholder());
    std::weak_ptr<SendReplyView> weak = weakAs<SendReplyView>();
    // The box may have grown up to 60 high, so a later turn of the main loop gives box and text
    // the frames that initSubview set.
    Fnd::RunLoop::main().dispatchAsync([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        const double W = UI::Screen::main().width();
        self->m_textBg->setFrame({ 20, 10, W - 110, 30 });
        self->m_replyText->setFrame({ 10, 0, self->m_textBg->frame().width() - 20, 30 });
    });
    ToolClass::showMessage(Fnd::Str(replyBarText(322)));
    hiddenSelf();
    // Called last, when the text is cleared and the view hidden, so the listener may show or
    // change the bar again. The model is built only if someone listens.
    if (m_replySuccess)
        m_replySuccess(CommentModel::modelWithDict(reply["data"]));
}
