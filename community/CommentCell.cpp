/*
 * Draws one comment with its pictures, replies and like count. initWithStyle creates the fixed
 * views once, and setCommentModel refills them for each comment, stacking the parts from top to
 * bottom with a running y. The cell changes no data itself: giveZan and addComment pass the
 * comment and its index path to the delegate, which is held weakly and may be gone. Replying needs
 * a logged-in user, and without one the delegate is asked for a login instead.
 */
#include "community/CommentCell.h"

#include "community/CommentCellDelegate.h"
#include "community/CommentModel.h"
#include "core/models/UserModel.h"
#include "core/startup/TempData.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

// A missing user gives an empty name, which setCommentModel also reads as "no addressee" for a
// reply.
std::string nickname(const std::shared_ptr<UserModel>& user) { return user ? user->user_nickname.utf8() : std::string(); }

}

std::shared_ptr<CommentCell> CommentCell::make(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<CommentCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void CommentCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double width = UI::Screen::main().width();
    m_nameLab = UI::Label::make({ 60, 15, width - 160, 20 });
    m_nameLab->setFont(Gfx::Font::boldSystem(14));
    m_nameLab->setTextColor(Gfx::Color::rgb(0x333333));
    contentView()->addSubview(m_nameLab);
    // The height stays 0 until setCommentModel has measured the text.
    m_contentLab = UI::Label::make({ 60, 45, width - 85, 0 });
    m_contentLab->setNumberOfLines(0);
    contentView()->addSubview(m_contentLab);
    m_picsView = UI::View::make();
    contentView()->addSubview(m_picsView);
    m_replyView = UI::View::make();
    m_replyView->setBackgroundColor(Gfx::Color::rgb(0xF7F7F7));
    contentView()->addSubview(m_replyView);
    std::weak_ptr<CommentCell> weakSelf = sharedAs<CommentCell>();
    m_zanBtn = UI::Button::make({ width - 130, 10, 60, 30 });
    m_zanBtn->setTitleColor(Gfx::Color::rgb(0x999999));
    m_zanBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->giveZan();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(m_zanBtn);
    m_replyBtn = UI::Button::make({ width - 65, 10, 50, 30 });
    m_replyBtn->setTitle(ZMChineseConvert::languageAutoConvert("回复"));
    m_replyBtn->setTitleColor(Gfx::Color::rgb(0x999999));
    m_replyBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->addComment();
    }, UI::ControlEventTouchUpInside);
    contentView()->addSubview(m_replyBtn);
}

void CommentCell::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // With a null comment the old content stays in the views, but both buttons do nothing, as they
    // check m_comment.
    m_comment = comment;
    if (!comment)
        return;
    const double width = UI::Screen::main().width();
    m_nameLab->setText(nickname(comment->community_info));
    // The text must be measured with the font, width and spacing it is drawn with, or the parts
    // below would overlap it or leave a gap.
    const auto contentHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(comment->content), Gfx::Font::system(15), width - 85, 0.5, 1).height;
    m_contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, Gfx::Font::system(15), comment->content));
    m_contentLab->setFrame({ 60, 45, width - 85, contentHeight });
    // A text 36 high puts the next part at 91. Pictures take 80 plus a gap of 10 and move the
    // replies to 181; without pictures the replies start at 91.
    double y = 45 + contentHeight + 10;
    // Copies: removing a view changes its parent's list.
    for (auto child : std::vector(m_picsView->subviews()))
        child->removeFromSuperview();
    m_picsView->setHidden(comment->pics.empty());
    if (!comment->pics.empty()) {
        m_picsView->setFrame({ 60, y, width - 85, 80 });
        double x = 0;
        for (const auto& pic : comment->pics.items()) {
            // Stops before a picture would cross the right edge. At a width of 375 the limit is
            // 210, so pictures at 0, 85 and 170 are shown and a fourth at 255 is left out.
            if (x > width - 85 - 80)
                break;
            auto picture = UI::ImageView::make({ x, 0, 80, 80 });
            picture->setImageWithURL(ToolClass::dataChangeString(pic));
            m_picsView->addSubview(picture);
            x += 85;
        }
        y += 90;
    }
    for (auto child : std::vector(m_replyView->subviews()))
        child->removeFromSuperview();
    // Starts at the top margin of 5 and grows by 25 a reply: three replies make the box 80 high.
    // Still being 5 after the loop means there were none, and the box is hidden.
    double replyY = 5;
    if (comment->reply_list.isArray()) {
        for (const auto& entry : comment->reply_list.items()) {
            auto reply = CommentModel::modelWithDict(entry);
            const std::string to = nickname(reply->to_community_info);
            // With an addressee the line reads "A回复B：text", otherwise "A：text".
            const std::string line = to.empty() ? Fnd::format("%@：%@", nickname(reply->community_info), reply->content)
                                                : Fnd::format("%@回复%@：%@", nickname(reply->community_info), to, reply->content);
            auto label = UI::Label::make({ 10, replyY, width - 105, 20 });
            label->setFont(Gfx::Font::system(13));
            label->setText(line);
            m_replyView->addSubview(label);
            replyY += 25;
        }
    }
    m_replyView->setHidden(replyY <= 5);
    m_replyView->setFrame({ 60, y, width - 85, replyY });
    m_zanBtn->setTitle(Fnd::format("%d", comment->like_count));
    m_zanBtn->setSelected(comment->me_like != 0);
}

void CommentCell::giveZan()
{
    if (auto listener = delegate.lock(); listener && m_comment)
        listener->commentCell_giveZan(m_comment, m_indexPath);
}

void CommentCell::addComment()
{
    auto listener = delegate.lock();
    if (!listener || !m_comment)
        return;
    if (!TempData::getuserdata())
        listener->commentCell_login();
    else
        listener->commentCell_addComment(m_comment, m_indexPath);
}
