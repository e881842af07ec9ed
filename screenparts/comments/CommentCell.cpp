/*
 * Shows one comment as a table row with its author, text, pictures, first replies and the reply
 * and like counters. initWithStyle creates the views once and wires their taps, and
 * setCommentModel fills them and stacks them downwards for each comment. The text and reply
 * heights are measured by helpers that need nothing but the model, while the total row height is
 * read from the model. Taps mostly end at the weak delegate, together with the stored comment, but
 * the reward badge opens the rules view directly.
 */
#include "screenparts/comments/CommentCell.h"

#include "screenparts/comments/CommentCellDelegate.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "screenparts/comments/LevelView.h"
#include "screenparts/comments/ReplyCell.h"
#include "screenparts/comments/ReplyView.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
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
#include "platform/ui/ViewController.h"

namespace {

double screenWidth() { return UI::Screen::main().width(); }

// The x of 21 leaves 5 points after the 16-point icon that shares the button.
std::shared_ptr<UI::Label> countLabel()
{
    auto label = UI::Label::make({ 21, 0, 40, 25 });
    label->setFont(Gfx::Font::system(12));
    label->setTextColor(ToolClass::colorWithHex(0x999999));
    return label;
}

}

std::shared_ptr<CommentCell> CommentCell::make(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<CommentCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

// Heights and vertical positions that depend on the comment start at 0 here, so a cell is not
// ready to show until setCommentModel has run.
void CommentCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    const double W = screenWidth();
    auto& content = *contentView();
    content.setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // The tap handlers are kept by views that the cell owns. Capturing the cell weakly avoids a
    // cycle that would keep it alive.
    std::weak_ptr<CommentCell> weakSelf = sharedAs<CommentCell>();

    // Added before its siblings so that it lies beneath them. They are placed in the content
    // view's coordinates and not in this card's, so moving the card does not move them.
    m_bgView = UI::View::make({ 16, 10, W - 32, 0 });
    m_bgView->setBackgroundColor(Gfx::Color::whiteColor());
    m_bgView->layer().setCornerRadius(10);
    m_bgView->setClipsToBounds(true);
    content.addSubview(m_bgView);

    headBg = UI::View::make({ 26, 20, 40, 40 });
    headBg->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->to_head();
    }));
    content.addSubview(headBg);
    headImg = UI::ImageView::make({ 0, 0, 40, 40 });
    headImg->layer().setCornerRadius(20);
    headImg->setClipsToBounds(true);
    headImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    headBg->addSubview(headImg);

    nameLab = UI::Label::make({ 71, 20, 0, 20 });
    nameLab->setFont(Gfx::Font::system(13));
    content.addSubview(nameLab);
    vipIcon = UI::ImageView::make({ 71, 20, 20, 20 });
    vipIcon->setImage(UI::Image::named("vipSystem_plus"));
    content.addSubview(vipIcon);
    levelView = LevelView::make({ 71, 20, 47.52, 22 });
    content.addSubview(levelView);

    timeLab = UI::Label::make({ 71, 45, 150, 15 });
    timeLab->setFont(Gfx::Font::system(12));
    timeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content.addSubview(timeLab);

    pointLab = UI::Label::make({ W - 100, 27.5, 70, 25 });
    pointLab->setFont(Gfx::Font::system(12));
    pointLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    pointLab->setTextAlignment(Gfx::TextAlignment::Center);
    pointLab->layer().setBorderWidth(1);
    pointLab->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    pointLab->layer().setCornerRadius(3);
    pointLab->setUserInteractionEnabled(true);
    pointLab->addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->to_commentRule();
    }));
    content.addSubview(pointLab);
    youLab = UI::Label::make({ W - 108, 31.5, 17, 17 });
    youLab->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    youLab->setTextColor(Gfx::Color::whiteColor());
    youLab->setFont(Gfx::Font::system(13));
    youLab->setTextAlignment(Gfx::TextAlignment::Center);
    // Half of the 17-point side, which makes the square label a circle.
    youLab->layer().setCornerRadius(8.5);
    youLab->setClipsToBounds(true);
    youLab->setText(DetailTexts::userCenter(418));
    content.addSubview(youLab);

    contentLab = UI::Label::make({ 65, 68, W - 101, 0 });
    contentLab->setNumberOfLines(0);
    contentLab->setFont(Gfx::Font::system(15));
    contentLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content.addSubview(contentLab);

    photoView = CommentPhotoView::make();
    photoView->setType(2);
    content.addSubview(photoView);

    replyView = ReplyView::make();
    replyView->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    content.addSubview(replyView);

    zanView = UI::View::make({ 20, 0, W - 40, 25 });
    content.addSubview(zanView);
    msgButton = UI::Button::make({ W - 165, 0, 65, 25 });
    msgBtn = UI::ImageView::make({ 0, 5.5, 16, 16 });
    msgBtn->setImage(UI::Image::named("qoa_home_msg"));
    msgButton->addSubview(msgBtn);
    msgLab = countLabel();
    msgButton->addSubview(msgLab);
    msgButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->addComment();
    }, UI::ControlEventTouchUpInside);
    zanView->addSubview(msgButton);
    zanButton = UI::Button::make({ W - 95, 0, 65, 25 });
    zanBtn = UI::ImageView::make({ 0, 4.5, 16, 16 });
    zanButton->addSubview(zanBtn);
    zanLab2 = countLabel();
    zanButton->addSubview(zanLab2);
    zanButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->giveZan();
    }, UI::ControlEventTouchUpInside);
    zanView->addSubview(zanButton);
}

// Must measure with the same converted text, font, width and spacing that setCommentModel gives
// contentLab, or the text is cut off or leaves a gap. On a 375-wide screen the width is 274.
double CommentCell::contentHeight(const CommentModel& comment)
{
    const std::string text = DetailTexts::converted(comment.content);
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(15), screenWidth() - 101, 0.5, 1).height;
}

// Builds the reply lines and their heights as two parallel lists, with one height for each line.
// Both stay empty when reply_list is not an array or holds nothing, whatever reply_count says.
CommentCell::ReplyLines CommentCell::replyLines(const CommentModel& comment)
{
    ReplyLines block;
    const Fnd::Json& replies = comment.reply_list;
    if (!replies.isArray() || replies.empty())
        return block;
    // No more entries are read than the list holds.
    const bool more = comment.reply_count >= 4;
    // The choice depends on reply_count, the bound on the list itself. A count of 12 with 5
    // entries gives 3 replies and a closing line, a count of 4 with 2 entries gives 2 and a
    // closing line, and a count of 3 with 3 entries gives just the 3.
    const std::size_t shown = more ? std::min<std::size_t>(3, replies.size()) : replies.size();
    for (std::size_t i = 0; i < shown; ++i)
        block.lines.push_back(CommentModel::modelWithDict(replies[i]));
    if (more) {
        auto viewAll = std::make_shared<CommentModel>();
        viewAll->me_like = 2;
        // The number in the text is the total reply_count, not the number of replies left out.
        viewAll->content = Fnd::format("%@%d%@ >", DetailTexts::userCenter(447), comment.reply_count, DetailTexts::userCenter(449));
        // routeReplyLine hands the tapped line itself to the delegate, so this made-up line needs
        // the comment's own cid to lead to it.
        viewAll->cid = comment.cid;
        block.lines.push_back(viewAll);
    }
    for (const auto& line : block.lines) {
        const std::string text = ReplyCell::lineText(*line);
        // The 5 points added to each height are the line's spacing, so callers can sum the heights
        // without adding any.
        block.heights.push_back(ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(13), screenWidth() - 129, 0, 0).height + 5);
    }
    return block;
}

// Besides returning the height, this refills sizeAry and replayAry, replacing the previous
// comment's lines even when there are no replies. Lines of 21 and 37 give 10 + 21 + 37 = 68, and
// no lines give 0, without the 10 points of padding.
double CommentCell::getReplyViewHeight(const CommentModel& comment)
{
    ReplyLines block = replyLines(comment);
    sizeAry = std::move(block.heights);
    replayAry = std::move(block.lines);
    if (sizeAry.empty())
        return 0;
    double height = 10;
    for (double line : sizeAry)
        height += line;
    return height;
}

void CommentCell::setCommentModel(const std::shared_ptr<CommentModel>& comment)
{
    // Stored before the null check, so a null comment also clears the old one. The views keep
    // their last content, but the head, reply and like taps then do nothing.
    m_commentModel = comment;
    if (!comment)
        return;
    const double W = screenWidth();
    const auto& author = comment->community_info;
    headImg->setImageWithURL(author ? author->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));

    const std::string nickname = author ? author->user_nickname.utf8() : std::string();
    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(nickname), Gfx::Font::system(14), W - 140, 0, 0).width;
    nameLab->setFrame({ 71, 20, nameWidth, 20 });
    // Name, VIP icon and level follow one another from left to right. A name 60 wide ends at 131,
    // the icon covers 134 to 154 and the level starts at 154, or at 131 when there is no icon.
    vipIcon->setFrame({ nameLab->frame().maxX() + 3, 20, 20, 20 });
    // A comment without an author counts as not VIP, with an empty name, level 0 and the
    // placeholder picture.
    const bool vip = author && author->vip_level >= 1;
    nameLab->setTextColor(ToolClass::colorWithHex(vip ? 0xE2A435 : 0x333333));
    vipIcon->setHidden(!vip);
    levelView->setFrame({ vip ? vipIcon->frame().maxX() : nameLab->frame().maxX(), 20, 47.52, 22 });
    levelView->setLevel(author ? author->user_level : 0);
    nameLab->setText(nickname);

    const bool rewarded = comment->reward_integral != 0;
    pointLab->setHidden(!rewarded);
    youLab->setHidden(!rewarded);
    if (rewarded)
        pointLab->setText(Fnd::format("  %@+%d", DetailTexts::userCenter(89), comment->reward_integral));

    timeLab->setText(ToolClass::getDateFromTimestamp(Fnd::Json(comment->release_time).int64Value(), "MM-dd HH:mm"));

    const std::string text = DetailTexts::converted(comment->content);
    contentLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, Gfx::Font::system(15), text));
    const double h = contentHeight(*comment);
    contentLab->setFrame({ 65, 68, W - 101, h });

    photoView->setPhotoItemArray(comment->pics);
    // D is measured from y 60, so 60 + D is the bottom of the text, as 60 + h + 8 equals 68 + h.
    // With h 40 the replies start at 60 + 48 + 15 = 123, and pictures move them down by 90 to 213.
    double D = h + 8;
    if (!comment->pics.empty()) {
        photoView->setFrame({ 65, contentLab->frame().maxY() + 10, W - 85, 180 });
        D += 90;
    }

    // Has to run before setViewData, because it fills the two lists passed there.
    const double rh = getReplyViewHeight(*comment);
    replyView->setFrame({ 65, 60 + D + 15, W - 95, rh });
    replyView->setViewData(comment, sizeAry, replayAry);
    std::weak_ptr<CommentCell> weakSelf = sharedAs<CommentCell>();
    // Set again for each comment. The locked delegate is held in `listener` for the whole call, so
    // the reference given to routeReplyLine stays valid.
    replyView->setReplyViewClick([weakSelf](const std::shared_ptr<CommentModel>& line, int kind) {
        auto self = weakSelf.lock();
        auto listener = self ? self->delegate.lock() : nullptr;
        if (listener)
            CommentCell::routeReplyLine(*listener, line, kind);
    });
    replyView->setTo_commentDetail([weakSelf] {
        auto self = weakSelf.lock();
        // Reads m_commentModel at tap time, so a reused cell reports the comment it shows now.
        if (auto listener = self ? self->delegate.lock() : nullptr)
            listener->commentCell_toCommentDetail(self->m_commentModel, 1);
    });

    zanLab2->setText(Fnd::format("%d", comment->like_count));
    msgLab->setText(Fnd::format("%d", comment->reply_count));
    // A me_like of 1 alone means liked; other values get the grey count and the plain picture.
    const bool liked = comment->me_like == 1;
    zanLab2->setTextColor(ToolClass::colorWithHex(liked ? 0x288DFF : 0x999999));
    zanBtn->setImage(liked ? UI::Image::named("qoa_home_zanColor") : UI::Image::named("qoa_home_zan"));

    // The cell does not work out cellHeight itself, so it has to be on the model before this call,
    // and a missing value counts as 0. With 200 the card runs from 10 to 200 and the button strip
    // from 170 to 195, which leaves 5 points below it.
    const double c = comment->cellHeight.value_or(0);
    m_bgView->setFrame({ 16, 10, W - 32, c - 10 });
    zanView->setFrame({ 20, m_bgView->frame().maxY() - 30, W - 40, 25 });
}

void CommentCell::to_head()
{
    if (auto listener = delegate.lock(); listener && m_commentModel)
        listener->commentCell_toCommentIncome(m_commentModel, 1);
}

// Goes to the view controller on screen and not to the delegate, and does nothing when there is
// none. The rules view takes the host's bounds, since it is placed in the host's own coordinates.
void CommentCell::to_commentRule()
{
    auto current = ToolClass::getCurrentVC();
    if (!current)
        return;
    auto host = current->view();
    host->addSubview(CommentRuleView::make(host->bounds()));
}

void CommentCell::addComment()
{
    auto listener = delegate.lock();
    if (!listener || !m_commentModel)
        return;
    // Without user data the delegate is asked for a login and the comment is not passed on, so the
    // user has to tap again afterwards.
    if (!TempData::getuserdata())
        listener->commentCell_login();
    else
        listener->commentCell_addComment(m_commentModel, indexPath);
}

// Makes no login check and changes neither the count nor the colour. A new state shows once
// setCommentModel runs again with an updated model.
void CommentCell::giveZan()
{
    if (auto listener = delegate.lock(); listener && m_commentModel)
        listener->commentCell_giveZan(m_commentModel, indexPath);
}

// Author and Answered open a person's page and pass the kind on, so that the listener can tell
// which of the two names was tapped. ViewAll opens the comment's detail, and other kinds are
// ignored.
void CommentCell::routeReplyLine(CommentCellDelegate& listener, const std::shared_ptr<CommentModel>& line, int kind)
{
    if (kind == ReplyCell::Author || kind == ReplyCell::Answered)
        listener.commentCell_toCommentIncome(line, kind);
    else if (kind == ReplyCell::ViewAll)
        listener.commentCell_toCommentDetail(line, 1);
}
