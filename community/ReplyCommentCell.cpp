/*
 * Builds the views of a reply row once, then lays them out again from top to bottom each time a
 * reply is set. Each frame depends on the one before: the name's width places the badge and level,
 * and the text's height places the time, the like button and the separator. contentHeight supplies
 * that text height, and a table can ask for it without a cell. Taps are checked against the stored
 * reply and passed to the owner's blocks; the cell changes no data itself.
 */
#include "community/ReplyCommentCell.h"

#include "kernel/models/CommentModel.h"
#include "screenparts/comments/LevelView.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cstdlib>

std::shared_ptr<ReplyCommentCell> ReplyCommentCell::make(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ReplyCommentCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ReplyCommentCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    // The base set-up runs before initSubview, which adds to contentView. setCommentModel uses
    // these views without null checks, so they must all exist by then.
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    initSubview();
}

// An empty string stands both for a missing user and for a user with an empty nickname; callers
// treat the two alike and leave out the prefix.
std::string ReplyCommentCell::answeredName(const CommentModel& reply)
{
    return reply.to_community_info ? reply.to_community_info->user_nickname.utf8() : std::string();
}

// The text measured here must have the same prefix, name and colon as the line setCommentModel
// draws, or the row height no longer fits the text. The width W - 85 leaves 65 on the left and 20
// on the right, as in the label's frame. Font and spacing differ from the drawn text (14.5 with 0
// here, 14 with 1 there), so a change to either side calls for a look at the other.
double ReplyCommentCell::contentHeight(const CommentModel& reply)
{
    const double W = UI::Screen::main().width();
    const std::string to = answeredName(reply);
    const std::string text = to.empty() ? reply.content.utf8()
                                        : Fnd::format("%@%@：%@", DetailTexts::userCenter(317), to, reply.content);
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(14.5), W - 85, 0, 0).height;
}

void ReplyCommentCell::initSubview()
{
    const double W = UI::Screen::main().width();
    // The views belong to the cell and hold these closures, so a strong pointer in them would form
    // a cycle and keep the cell alive.
    std::weak_ptr<ReplyCommentCell> weak = weakAs<ReplyCommentCell>();
    auto content = contentView();

    m_headBg = UI::View::make({ 15, 20, 40, 40 });
    content->addSubview(m_headBg);
    headImg = UI::ImageView::make({ 0, 0, 40, 40 });
    // 20 is half of the 40 side, which makes a circle; the clipping below cuts the picture to it.
    headImg->layer().setCornerRadius(20);
    headImg->setClipsToBounds(true);
    headImg->setUserInteractionEnabled(true);
    headImg->setTag(20001);
    headImg->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_head();
    }));
    m_headBg->addSubview(headImg);

    nameLab = UI::Label::make({ 65, 20, 80, 20 });
    nameLab->setFont(Gfx::Font::system(14));
    nameLab->setTextColor(ToolClass::colorWithHex(0x333333));
    content->addSubview(nameLab);

    vipIcon = UI::ImageView::make({ nameLab->frame().maxX() + 3, 20, 20, 20 });
    vipIcon->setImage(UI::Image::named("vipSystem_plus"));
    content->addSubview(vipIcon);

    levelView = LevelView::make({ nameLab->frame().maxX(), 20, 43.2, 20 });
    content->addSubview(levelView);

    // This frame and those below it are starting values; setCommentModel replaces them once the
    // text height is known.
    contentLab = UI::LinkLabel::make({ 65, nameLab->frame().maxY() + 10, W - 85, 20 });
    contentLab->setNumberOfLines(0);
    contentLab->setFont(Gfx::Font::system(14));
    contentLab->setTextColor(ToolClass::colorWithHex(0x232323));
    content->addSubview(contentLab);

    timeLab = UI::Label::make({ 65, contentLab->frame().maxY() + 10, W - 170, 15 });
    timeLab->setFont(Gfx::Font::system(12));
    timeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content->addSubview(timeLab);

    zanBtn = UI::Button::make({ W - 45, contentLab->frame().maxY() + 10, 20, 20 });
    zanBtn->setImage(UI::Image::named("qoa_home_zan"));
    zanBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->zanReply();
    }, UI::ControlEventTouchUpInside);
    content->addSubview(zanBtn);

    zanLab = UI::Label::make({});
    zanLab->setFont(Gfx::Font::system(10));
    zanLab->setTextColor(ToolClass::colorWithHex(0x999999));
    content->addSubview(zanLab);

    m_lineView = UI::View::make({ 65, 50, W - 65, 0.5 });
    m_lineView->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    content->addSubview(m_lineView);
}

void ReplyCommentCell::setCommentModel(const std::shared_ptr<CommentModel>& reply)
{
    // The reply is stored even when null. The views then keep their previous content, but the
    // avatar and the like button do nothing, as their actions check the stored reply.
    m_commentModel = reply;
    if (!reply)
        return;
    const double W = UI::Screen::main().width();
    const std::shared_ptr<UserModel> author = reply->community_info;
    const std::string nickname = author ? author->user_nickname.utf8() : std::string();
    headImg->setImageWithURL(author ? author->user_icon.utf8() : std::string(), UI::Image::named("bt_head_color"));

    const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(nickname), Gfx::Font::system(14), W - 140, 0.5, 0).width;
    nameLab->setFrame({ 65, 20, nameWidth, 20 });
    nameLab->setText(Fnd::Str(nickname));
    levelView->setLevel(author ? author->user_level : 0);
    const bool vip = author && author->vip_level >= 1;
    // Colour and hidden state are set in both cases, because a reused cell still carries those of
    // the reply it showed before.
    nameLab->setTextColor(ToolClass::colorWithHex(vip ? 0xE2A435 : 0x333333));
    vipIcon->setHidden(!vip);
    if (vip)
        vipIcon->setFrame({ nameLab->frame().maxX() + 3, 20, 20, 20 });
    // For a name 60 wide the label ends at 125. With the badge, which runs from 128 to 148, the
    // level starts at 148; without it, at 125.
    levelView->setFrame({ vip ? vipIcon->frame().maxX() : nameLab->frame().maxX(), 20, 43.2, 20 });

    // Font 14, 0x232323, line spacing 1.
    auto styled = [](const std::string& text) {
        Gfx::AttributedText line = ToolClass::getAttributedStringWithLineSpace(1, 0, Gfx::Font::system(14), Fnd::Str(text));
        Gfx::TextAttributes colour;
        colour.color = ToolClass::colorWithHex(0x232323);
        // The range uses the attributed text's own length, not the byte size of the string, which
        // is larger for Chinese text in UTF-8.
        line.addAttributes({ 0, line.length() }, colour);
        return line;
    };
    const std::string to = answeredName(*reply);
    if (!to.empty()) {
        // The colon is part of the link, so it is coloured and can be tapped along with the name.
        const std::string link = Fnd::format("%@：", to);
        const std::string line = DetailTexts::userCenter(317) + link + reply->content.utf8();
        contentLab->setAttributedText(styled(line));
        const Fnd::Range found = Fnd::Text16::find(line, link);
        std::weak_ptr<ReplyCommentCell> weak = weakAs<ReplyCommentCell>();
        // The link keeps the reply it was made for, so its tap reports that reply and not whatever
        // the cell holds later. The cell itself is held weakly, since its own label owns the
        // closure.
        std::shared_ptr<CommentModel> held = reply;
        contentLab->addLink({ found.location, found.length }, ToolClass::colorWithHex(0x306CA3), Gfx::Color::clear(), [weak, held] {
            if (auto self = weak.lock(); self && self->m_toIncome)
                self->m_toIncome(held, 2);
        });
    } else {
        contentLab->setAttributedText(styled(reply->content.utf8()));
    }
    const double t = contentHeight(*reply);
    contentLab->setFrame({ 65, nameLab->frame().maxY() + 10, W - 85, t });

    // reply_time is text; atoll turns an empty or non-numeric one into 0, which is then formatted
    // like any other time.
    timeLab->setText(Fnd::Str(ToolClass::getDateFromTimestamp(std::atoll(reply->reply_time.utf8().c_str()), Fnd::Str("MM-dd HH:mm"))));
    // Example with t = 36: the text runs from 50 to 86, so the time and the like button start at
    // 96, and the button ends at 116 in a row 125 high.
    const double y = contentLab->frame().maxY() + 10;
    timeLab->setFrame({ 65, y, 150, 15 });

    if (reply->like_count != 0) {
        const std::string count = Fnd::format("%d", reply->like_count);
        const double width = ToolClass::getSpaceLabelHeight(Fnd::Json(count), Gfx::Font::system(10), 100, 0, 0).width;
        zanLab->setHidden(false);
        zanLab->setText(Fnd::Str(count));
        // The count is set against a right margin of 20 and the button goes to its left. With W =
        // 375 and a count 12 wide, the count starts at 343 and the button covers 318 to 338,
        // leaving a gap of 5.
        zanLab->setFrame({ W - width - 20, y, width, 20 });
        zanLab->setTextColor(ToolClass::colorWithHex(reply->me_like != 0 ? 0x288DFF : 0x999999));
        zanBtn->setFrame({ zanLab->frame().x() - 25, y, 20, 20 });
    } else {
        zanLab->setHidden(true);
        // With no count to make room for, the button returns to its fixed place; a reused cell may
        // have had it further left.
        zanBtn->setFrame({ W - 45, y, 20, 20 });
    }
    zanBtn->setImage(UI::Image::named(reply->me_like == 1 ? "qoa_home_zanColor" : "qoa_home_zan"));
    m_lineView->setFrame({ 15, t + 89, W - 15, 1 });
}

void ReplyCommentCell::zanReply()
{
    if (!m_commentModel || m_commentModel->me_like != 0)
        return;
    // The index path is whatever setIndexPath stored last, so the owner must set it whenever the
    // cell is used for another row. Neither the count nor the icon changes here; they follow when
    // setCommentModel runs again.
    if (m_zanClick)
        m_zanClick(m_commentModel, m_indexPath);
}

void ReplyCommentCell::to_head()
{
    if (m_commentModel && m_toIncome)
        m_toIncome(m_commentModel, 1);
}
