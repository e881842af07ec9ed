#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

class CommentCellDelegate;
class CommentModel;
class CommentPhotoView;
class LevelView;
class ReplyView;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The comment row of a game's comment lists: on a white card, the author (avatar, name, VIP
// mark, level), the time, the reward points, the text, up to three pictures, the first replies
// and the reply and like counts. It measures no row height: it reads the one its owner stored
// in the comment's cellHeight. Every action goes to the delegate.
class CommentCell : public UI::TableViewCell {
public:
    // The lines of a comment's reply block and their heights.
    struct ReplyLines {
        std::vector<double> heights;
        std::vector<std::shared_ptr<CommentModel>> lines;
    };

    UI_OBJECT_IDENTITY(CommentCell, UI::TableViewCell)

    // A tapped reply line as the row's delegate takes it: a name opens its user, the view-all
    // line the comment's replies.
    static void routeReplyLine(CommentCellDelegate& listener, const std::shared_ptr<CommentModel>& line, int kind);
    static std::shared_ptr<CommentCell> make(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    std::weak_ptr<CommentCellDelegate> delegate;
    void setDelegate(const std::shared_ptr<CommentCellDelegate>& value) { delegate = value; }
    void setIndexPath(const UI::IndexPath& value) { indexPath = value; }
    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_commentModel; }

    // The reply block's height; rebuilds the line heights and records.
    double getReplyViewHeight(const CommentModel& comment);
    // The first three replies (as far as the list holds them) and a view-all line when the
    // comment has more than three, else every reply; each line measured at system 13 in
    // W − 129, plus 5.
    static ReplyLines replyLines(const CommentModel& comment);
    // The text's height at system 15 in W − 101 (kern 0.5, line spacing 1).
    static double contentHeight(const CommentModel& comment);

    // Actions.
    void to_head();
    void to_commentRule();
    void addComment();
    void giveZan();

    UI::IndexPath indexPath {};
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> vipIcon;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Label> youLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<ReplyView> replyView;
    std::shared_ptr<UI::View> zanView;
    std::shared_ptr<UI::ImageView> msgBtn;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::ImageView> zanBtn;
    std::shared_ptr<UI::Label> zanLab2;
    // The reply and like buttons of the action row.
    std::shared_ptr<UI::Button> msgButton;
    std::shared_ptr<UI::Button> zanButton;
    std::shared_ptr<UI::View> bgView() const { return m_bgView; }

private:
    std::shared_ptr<CommentModel> m_commentModel;
    std::shared_ptr<UI::View> m_bgView;
    std::shared_ptr<UI::View> headBg;
    std::vector<double> sizeAry;
    std::vector<std::shared_ptr<CommentModel>> replayAry;
};
