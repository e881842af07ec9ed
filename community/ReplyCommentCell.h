#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CommentModel;
class LevelView;

namespace UI {
class Button;
class ImageView;
class Label;
class LinkLabel;
}

// One reply on the comment detail: the writer's avatar, name, VIP mark and level, the text
// (after "回复" and the linked name of the user answered, for a reply to a reply), the time
// and the like button with its count. Taps go to the two blocks; the screen does the work.
class ReplyCommentCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ReplyCommentCell, UI::TableViewCell)

    static std::shared_ptr<ReplyCommentCell> make(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    // The height t of a reply's text: the row is t + 89 high.
    static double contentHeight(const CommentModel& reply);
    // The nickname of the user a reply answers; "" for a reply to the comment.
    static std::string answeredName(const CommentModel& reply);

    void setCommentModel(const std::shared_ptr<CommentModel>& reply);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_commentModel; }
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    void setZanClick(std::function<void(const std::shared_ptr<CommentModel>&, const UI::IndexPath&)> block) { m_zanClick = std::move(block); }
    // Kind 1: the avatar; kind 2: the name of the user answered.
    void setToIncome(std::function<void(const std::shared_ptr<CommentModel>&, std::int32_t)> block) { m_toIncome = std::move(block); }

    // The like button's action: nothing for a reply already liked.
    void zanReply();
    void to_head();

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> vipIcon;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::LinkLabel> contentLab;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::Button> zanBtn;
    std::shared_ptr<UI::Label> zanLab;

private:
    void initSubview();

    std::shared_ptr<CommentModel> m_commentModel;
    UI::IndexPath m_indexPath {};
    std::function<void(const std::shared_ptr<CommentModel>&, const UI::IndexPath&)> m_zanClick;
    std::function<void(const std::shared_ptr<CommentModel>&, std::int32_t)> m_toIncome;
    std::shared_ptr<UI::View> m_headBg;
    std::shared_ptr<UI::View> m_lineView;
};
