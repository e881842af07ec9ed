#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

class CommentCellDelegate;
class CommentModel;
class CommentPhotoView;
class ReplyView;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The row of the Video tab's comment panel: a flat white row with a hairline at its bottom, a
// small avatar, the bold nickname (gold for a VIP author, no mark or level badge), the text,
// the pictures, the first replies, and the time beside the reply and like counts s(35) above
// the row's bottom. Sizes are design values scaled to the screen width, except where noted.
// It shows no reward points. Every tap goes to the delegate, as the comment row's do.
class ShortVideoCommentCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(ShortVideoCommentCell, UI::TableViewCell)

    static std::shared_ptr<ShortVideoCommentCell> make(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    std::weak_ptr<CommentCellDelegate> delegate;
    void setDelegate(const std::shared_ptr<CommentCellDelegate>& value) { delegate = value; }
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    const UI::IndexPath& indexPath() const { return m_indexPath; }
    // Fills and lays out the row in the comment's cached height.
    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_comment; }

    // The reply block's height, as the comment row measures it (its lines, plus 10).
    // Rebuilds the lines.
    double getReplyViewHeight(const std::shared_ptr<CommentModel>& comment);

    void to_head();
    void addComment();
    void giveZan();

    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::View> m_line;
    std::shared_ptr<UI::View> headBg;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<ReplyView> replyView;
    std::shared_ptr<UI::View> zanView;
    std::shared_ptr<UI::Button> msgButton;
    std::shared_ptr<UI::ImageView> msgBtn;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::Button> zanButton;
    std::shared_ptr<UI::ImageView> zanBtn;
    std::shared_ptr<UI::Label> zanLab2;

private:
    void initSubview();

    std::shared_ptr<CommentModel> m_comment;
    UI::IndexPath m_indexPath {};
    std::vector<double> m_sizeAry;
    std::vector<std::shared_ptr<CommentModel>> m_replayAry;
};
