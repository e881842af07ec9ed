#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommentModel;

namespace UI {
class LinkLabel;
}

// One line of a comment row's reply block: the author's name, for a reply to another user
// "回复" and that user's name, then the text; names are links, and the view-all line is one
// link. The comment row measures the line and hands its height in.
class ReplyCell : public UI::TableViewCell {
public:
    // What a part of a line is: plain text, the author's name, the answered user's name, the
    // view-all line.
    enum Kind { Plain = 0, Author = 1, Answered = 2, ViewAll = 3 };
    struct Part {
        int kind;
        std::string text;
        // The author's VIP level; a VIP author's links are gold.
        int vip;
    };
    using NameClick = std::function<void(const std::shared_ptr<CommentModel>&, int kind)>;

    UI_OBJECT_IDENTITY(ReplyCell, UI::TableViewCell)

    static std::shared_ptr<ReplyCell> make(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // The parts of a reply's line, in order.
    static std::vector<Part> lineParts(const CommentModel& reply);
    // The line's whole text (what the row measures).
    static std::string lineText(const CommentModel& reply);

    void setCellData(const std::shared_ptr<CommentModel>& reply, double labH);
    // Runs on a later turn of the main loop after a link's tap.
    void setNameClick(NameClick block) { nameClick = std::move(block); }

    NameClick nameClick;
    std::shared_ptr<UI::LinkLabel> commentLabel;

private:
    std::shared_ptr<CommentModel> m_commentModel;
};
