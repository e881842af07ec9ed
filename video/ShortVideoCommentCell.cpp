/*
 * Shows one comment in the video comment panel and turns taps on it into delegate calls. The views
 * are created once in `initSubview`; `setCommentModel` then fills and places them for each comment
 * the reused row is given. The row does not work out its own height: it reads the one cached in
 * the comment and hangs the time, the counts and the hairline from that bottom edge, while the
 * rest is stacked down from the avatar. Taps use the comment and index path stored last, so both
 * must be set whenever the row is bound.
 */
#include "video/ShortVideoCommentCell.h"

#include "screenparts/comments/CommentCell.h"
#include "screenparts/comments/CommentCellDelegate.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/ReplyCell.h"
#include "screenparts/comments/ReplyView.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

double rowFit(double value) { return UI::Screen::fitted(value); }

// A comment without an author gives an empty name instead of a null access.
std::string nameOf(const std::shared_ptr<UserModel>& user) { return user ? user->user_nickname.utf8() : std::string(); }

}

std::shared_ptr<ShortVideoCommentCell> ShortVideoCommentCell::make(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ShortVideoCommentCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ShortVideoCommentCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    // The grey shows wherever the white `m_bgView` does not reach, since that view gets its size
    // from the comment's height.
    contentView()->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    initSubview();
}

void ShortVideoCommentCell::initSubview()
{
    const double W = UI::Screen::main().width();
    auto* content = contentView().get();
    // The tap handlers are stored in views the row owns, so they capture it weakly to avoid a
    // cycle.
    std::weak_ptr<ShortVideoCommentCell> weak = sharedAs<ShortVideoCommentCell>();

    m_bgView = UI::View::make();
    m_bgView->setBackgroundColor(Gfx::Color::whiteColor());
    content->addSubview(m_bgView);
    m_line = UI::View::make();
    m_line->setBackgroundColor(Gfx::Color::rgb(0xF3F3F3));
    content->addSubview(m_line);

    headBg = UI::View::make({ rowFit(16), rowFit(15), rowFit(30), rowFit(30) });
    headImg = UI::ImageView::make(Gfx::Rect { 0, 0, rowFit(30), rowFit(30) });
    // A radius of half the side, 15 for 30, makes the avatar a circle once clipping is on.
    headImg->layer().setCornerRadius(rowFit(30) / 2);
    headImg->setClipsToBounds(true);
    headImg->setImage(UI::Image::named("bt_head_color"));
    headBg->addSubview(headImg);
    headBg->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_head();
    }));
    content->addSubview(headBg);

    nameLab = UI::Label::make();
    nameLab->setFont(Gfx::Font::boldSystem(rowFit(13)));
    content->addSubview(nameLab);

    timeLab = UI::Label::make();
    timeLab->setFont(Gfx::Font::system(rowFit(11)));
    timeLab->setTextColor(Gfx::Color::rgb(0x999999));
    content->addSubview(timeLab);

    contentLab = UI::Label::make();
    // Zero lines means no limit; the frame set for each comment decides how much shows.
    contentLab->setNumberOfLines(0);
    contentLab->setFont(Gfx::Font::system(rowFit(12)));
    contentLab->setTextColor(Gfx::Color::rgb(0x333333));
    content->addSubview(contentLab);

    photoView = CommentPhotoView::make();
    photoView->setType(2);
    content->addSubview(photoView);

    replyView = ReplyView::make();
    replyView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    // The delegate is looked up at the tap, so one set after these views were built is still
    // found. Without one the tap is dropped.
    replyView->setReplyViewClick([weak](const std::shared_ptr<CommentModel>& line, int kind) {
        auto self = weak.lock();
        auto listener = self ? self->delegate.lock() : nullptr;
        if (listener)
            CommentCell::routeReplyLine(*listener, line, kind);
    });
    replyView->setTo_commentDetail([weak] {
        auto self = weak.lock();
        // The 1 tells this call from a tap on the row itself, for which the panel passes 0.
        if (auto listener = self ? self->delegate.lock() : nullptr)
            listener->commentCell_toCommentDetail(self->m_comment, 1);
    });
    content->addSubview(replyView);

    zanView = UI::View::make();
    content->addSubview(zanView);
    const double side = rowFit(16);
    msgButton = UI::Button::make({ W - rowFit(165), 0, rowFit(65), rowFit(25) });
    msgBtn = UI::ImageView::make(Gfx::Rect { 0, 5.5, side, side });
    msgBtn->setImage(UI::Image::named("ShortVideoImg_p"));
    msgButton->addSubview(msgBtn);
    // Icon, gap and label take 16 + 5 + 40 = 61 of the button's 65 design points; the like button
    // repeats this.
    msgLab = UI::Label::make({ msgBtn->frame().maxX() + rowFit(5), 0, rowFit(40), rowFit(25) });
    msgLab->setFont(Gfx::Font::system(rowFit(12)));
    msgLab->setTextColor(Gfx::Color::rgb(0x666666));
    msgButton->addSubview(msgLab);
    msgButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->addComment();
    }, UI::ControlEventTouchUpInside);
    zanView->addSubview(msgButton);

    zanButton = UI::Button::make({ msgButton->frame().maxX() + rowFit(5), 0, rowFit(65), rowFit(25) });
    // The like icon gets no picture here, since it depends on the comment and is chosen in
    // `setCommentModel`.
    zanBtn = UI::ImageView::make(Gfx::Rect { 0, rowFit(4.5), side, side });
    zanButton->addSubview(zanBtn);
    zanLab2 = UI::Label::make({ zanBtn->frame().maxX() + rowFit(5), 0, rowFit(40), rowFit(25) });
    zanLab2->setFont(Gfx::Font::system(rowFit(12)));
    zanButton->addSubview(zanLab2);
    zanButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->giveZan();
    }, UI::ControlEventTouchUpInside);
    zanView->addSubview(zanButton);
}

double ShortVideoCommentCell::getReplyViewHeight(const std::shared_ptr<CommentModel>& comment)
{
    // Both arrays are emptied first, so a reused row cannot keep the reply lines of its former
    // comment, even when it returns early.
    m_sizeAry.clear();
    m_replayAry.clear();
    if (!comment)
        return 0;
    auto block = CommentCell::replyLines(*comment);
    m_sizeAry = std::move(block.heights);
    m_replayAry = std::move(block.lines);
    if (m_sizeAry.empty())
        return 0;
    double height = 10;
    for (double line : m_sizeAry)
        height += line;
    return height;
}

void ShortVideoCommentCell::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // A null comment is stored too: it turns off the avatar, reply and like taps, while the views
    // keep what they last showed.
    m_comment = comment;
    if (!comment)
        return;
    const double W = UI::Screen::main().width();
    // The height must have been cached beforehand, as the panel does when a page arrives. Without
    // it `c` is 0 and the parts placed from the bottom land above the row.
    const double c = comment->cellHeight ? static_cast<float>(*comment->cellHeight) : 0.0;
    const auto& user = comment->community_info;

    headImg->setImageWithURL(user ? user->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));
    // The label is made as wide as the measured name, with W - 140 as the width given for
    // measuring: 235 on a screen 375 wide.
    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(nameOf(user)), Gfx::Font::system(14), W - 140, 0, 0).width;
    nameLab->setFrame({ headBg->frame().maxX() + 5, 20, nameWidth, 20 });
    nameLab->setTextColor(Gfx::Color::rgb(user && user->vip_level >= 1 ? 0xE2A435 : 0x333333));
    nameLab->setText(Fnd::Str(nameOf(user)));

    timeLab->setText(Fnd::Str(ToolClass::getDateFromTimestamp(
        static_cast<std::int64_t>(ToolClass::floatValue(comment->release_time.utf8())), Fnd::Str("MM-dd HH:mm"))));
    timeLab->setFrame({ headBg->frame().maxX() + rowFit(5), c - rowFit(35), rowFit(150), rowFit(25) });

    const Fnd::Str text(ZMChineseConvert::languageAutoConvert(comment->content));
    const Gfx::Font font = Gfx::Font::system(rowFit(12));
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, font, text));
    // Measured with the same font and width as the label gets, or the text would wrap differently
    // from its frame. The width leaves 50 design points on the left and 16 on the right.
    const double h = ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, W - rowFit(66), 0.5, 1).height;
    contentLab->setFrame({ rowFit(50), headBg->frame().maxY() + rowFit(8), W - rowFit(66), h });

    photoView->setPhotoItemArray(comment->pics);
    // `offset` runs from the avatar's bottom to the end of the content. With the avatar ending at
    // 45, a text 30 high and no pictures, it is 38, and the replies start at 45 + 38 + 15 = 98.
    double offset = h + rowFit(8);
    if (!comment->pics.empty()) {
        photoView->setFrame({ rowFit(50), contentLab->frame().maxY() + rowFit(10), W - rowFit(70), rowFit(180) });
        offset += 90;
    }

    // Must come before `setViewData`, because it fills the two arrays passed there.
    const double replyHeight = getReplyViewHeight(comment);
    replyView->setFrame({ rowFit(50), headBg->frame().maxY() + offset + rowFit(15), W - rowFit(70) - rowFit(10), replyHeight });
    replyView->setViewData(comment, m_sizeAry, m_replayAry);

    zanLab2->setText(Fnd::Str(Fnd::format("%d", comment->like_count)));
    msgLab->setText(Fnd::Str(Fnd::format("%d", comment->reply_count)));
    // Colour and icon are set for both cases, as a reused row may still carry those of a liked
    // comment.
    const bool liked = comment->me_like == 1;
    zanLab2->setTextColor(Gfx::Color::rgb(liked ? 0x288DFF : 0x999999));
    zanBtn->setImage(liked ? UI::Image::named("shortVideoImg_z1") : UI::Image::named("shortVideoImg_z"));

    // These hang from the row's bottom. At a scale of 1 and a height of 200, the counts start at
    // 165, level with the time, and the hairline at 199.5.
    m_bgView->setFrame({ 0, 0, W, c });
    m_line->setFrame({ rowFit(50), c - 0.5, W - rowFit(66), 0.5 });
    zanView->setFrame({ rowFit(20), c - rowFit(35), W - rowFit(40), rowFit(25) });
}

void ShortVideoCommentCell::to_head()
{
    if (auto listener = delegate.lock(); listener && m_comment)
        listener->commentCell_toCommentIncome(m_comment, 1);
}

void ShortVideoCommentCell::addComment()
{
    auto listener = delegate.lock();
    if (!listener || !m_comment)
        return;
    // Writing a reply needs a user; without user data the tap asks for login and the comment is
    // not passed on.
    if (!TempData::getuserdata())
        listener->commentCell_login();
    else
        listener->commentCell_addComment(m_comment, m_indexPath);
}

// No login check here: the panel's `commentCell_giveZan` makes it, after ruling out comments
// already liked.
void ShortVideoCommentCell::giveZan()
{
    if (auto listener = delegate.lock(); listener && m_comment)
        listener->commentCell_giveZan(m_comment, m_indexPath);
}
