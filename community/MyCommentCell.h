#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/ui/IndexPath.h"

#include <memory>

class CommentModel;
class CommentPhotoView;
class MyCommentCellDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
}

// A row of a user's own game comments: the game's icon, name and genre, the text and up to
// three pictures, then the reply and like counts with the points badge; a comment refused in
// review gets a veil, a refusal stamp and a link to the refusal rules instead.
class MyCommentCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(MyCommentCell, BaseTableViewCell)

    static std::shared_ptr<MyCommentCell> make(const std::string& reuseIdentifier)
    {
        return makeWithReuseIdentifier<MyCommentCell>(reuseIdentifier);
    }
    // h + 20 (+ 90 with pictures) + 120, h the text's height.
    static double rowHeight(const CommentModel& comment);

    void initSubview() override;
    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_commentModel; }
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    void setDelegate(const std::shared_ptr<MyCommentCellDelegate>& value) { delegate = value; }

    void giveZan();
    void to_head();
    void to_commentRule();
    void addDesView();

    std::weak_ptr<MyCommentCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> pointLab;
    std::shared_ptr<UI::Label> youLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<UI::View> zanView;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::ImageView> zanBtn;
    std::shared_ptr<UI::Label> zanLab2;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::ImageView> notImg;
    std::shared_ptr<UI::Button> desBtn;

private:
    std::shared_ptr<CommentModel> m_commentModel;
    UI::IndexPath m_indexPath {};
};
