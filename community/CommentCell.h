#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

class CommentCellDelegate;
class CommentModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// The comment row of the comment lists: the writer, the text, up to three pictures, the reply
// lines and the like and reply buttons, laid out in the row height its owner computed. Least
// form: the full row (avatars, levels, picture grid) is still to be built.
class CommentCell : public UI::TableViewCell {
public:
    UI_OBJECT_IDENTITY(CommentCell, UI::TableViewCell)

    static std::shared_ptr<CommentCell> make(const std::string& reuseIdentifier);
    void initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier) override;

    std::weak_ptr<CommentCellDelegate> delegate;
    void setDelegate(const std::shared_ptr<CommentCellDelegate>& value) { delegate = value; }
    void setIndexPath(const UI::IndexPath& indexPath) { m_indexPath = indexPath; }
    void setCommentModel(const std::shared_ptr<CommentModel>& comment);
    const std::shared_ptr<CommentModel>& commentModel() const { return m_comment; }

    // The like button and the reply button.
    void giveZan();
    void addComment();
    const std::shared_ptr<UI::Button>& zanBtn() const { return m_zanBtn; }

private:
    std::shared_ptr<CommentModel> m_comment;
    UI::IndexPath m_indexPath {};
    std::shared_ptr<UI::Label> m_nameLab;
    std::shared_ptr<UI::Label> m_contentLab;
    std::shared_ptr<UI::View> m_picsView;
    std::shared_ptr<UI::View> m_replyView;
    std::shared_ptr<UI::Button> m_zanBtn;
    std::shared_ptr<UI::Button> m_replyBtn;
};
