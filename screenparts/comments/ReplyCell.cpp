/*
 * Splits a reply into typed parts and shows them as one text with tappable names. lineParts is the
 * single source of the wording: lineText joins its parts for measuring, and setCellData joins them
 * for display, then adds a link for each part that is not plain. A tap on a link calls nameClick
 * with the reply and the part's kind.
 */
#include "screenparts/comments/ReplyCell.h"

#include "kernel/models/CommentModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Screen.h"

namespace {

std::string replyNickname(const std::shared_ptr<UserModel>& user) { return user ? user->user_nickname.utf8() : std::string(); }

}

std::shared_ptr<ReplyCell> ReplyCell::make(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ReplyCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ReplyCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Gfx::Color::clear());
    commentLabel = UI::LinkLabel::make();
    commentLabel->setNumberOfLines(0);
    commentLabel->setFont(Gfx::Font::system(13));
    commentLabel->sizeToFit();
    contentView()->addSubview(commentLabel);
}

std::vector<ReplyCell::Part> ReplyCell::lineParts(const CommentModel& reply)
{
    const std::string author = replyNickname(reply.community_info);
    const std::string answered = replyNickname(reply.to_community_info);
    // A reply without an author gets an empty name and level 0, so its links take the ordinary
    // colour.
    const int vip = reply.community_info ? reply.community_info->vip_level : 0;
    // An answered user named "reply" counts as none, and the line then takes one of the two
    // shorter forms below.
    if (!answered.empty() && answered != "reply")
        return { { Author, author, vip }, { Plain, DetailTexts::userCenter(317), vip }, { Answered, Fnd::format("%@：", answered), vip },
            { Plain, reply.content.utf8(), vip } };
    // me_like set to 2 marks the view-all line: its content becomes one link with no author's name
    // before it.
    if (reply.me_like == 2)
        return { { ViewAll, reply.content.utf8(), vip }, { Plain, std::string(), vip } };
    return { { Author, Fnd::format("%@：", author), vip }, { Plain, reply.content.utf8(), vip } };
}

std::string ReplyCell::lineText(const CommentModel& reply)
{
    std::string text;
    for (const auto& part : lineParts(reply))
        text += part.text;
    return text;
}

void ReplyCell::setCellData(const std::shared_ptr<CommentModel>& reply, double labH)
{
    m_commentModel = reply;
    commentLabel->setFrame({ 10, 0, UI::Screen::main().width() - 105, labH });
    if (!reply) {
        // A reused cell may still hold another reply's text, so it is cleared.
        commentLabel->setAttributedText(std::nullopt);
        return;
    }
    const auto parts = lineParts(*reply);
    std::string line;
    for (const auto& part : parts)
        line += part.text;
    Gfx::AttributedText text = ToolClass::getAttributedStringWithLineSpace(0, 0, Gfx::Font::system(13), line);
    Gfx::TextAttributes colour;
    colour.color = ToolClass::colorWithHex(0x232323);
    text.addAttributes({ 0, text.length() }, colour);
    commentLabel->setAttributedText(std::move(text));
    std::weak_ptr<ReplyCell> weakSelf = sharedAs<ReplyCell>();
    for (const auto& part : parts) {
        // An empty name has nothing to tap, as when the author is missing from a reply to another
        // user.
        if (part.kind == Plain || part.text.empty())
            continue;
        // The search runs over the joined line and counts in Text16 units, since byte offsets
        // would be wrong for Chinese text. In "Ann回复Bo：" the part "Bo：" is found at 5 with length
        // 3.
        const Fnd::Range found = Fnd::Text16::find(line, part.text);
        if (!found.found())
            continue;
        const int kind = part.kind;
        commentLabel->addLink({ found.location, found.length }, ToolClass::colorWithHex(part.vip > 0 ? 0xE2A435 : 0x306CA3),
            Gfx::Color::clear(), [weakSelf, reply, kind] {
                // nameClick is looked up at the tap, not when the link is made, so ReplyView can
                // set it after setCellData.
                auto self = weakSelf.lock();
                if (self && self->nameClick)
                    self->nameClick(reply, kind);
            });
    }
}
