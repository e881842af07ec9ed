#pragma once

#include "community/WriteCommentVCDelegate.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/pictures/QuillImagesViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TextViewDelegate.h"

#include <memory>
#include <optional>
#include <vector>

class QJGradientButton;
class QuillImagesView;

namespace UI {
class Label;
class TextView;
class View;
}

// The write-a-comment screen of a game, presented full screen inside a BaseNavVC: a text of
// 15 to 500 UTF-16 units and up to six pictures, sent as one multipart "comment_add". An
// accepted comment tells the delegate (`publishSuccess`) and dismisses the screen.
class WriteCommentVC : public BaseVC, public UI::TextViewDelegate, public QuillImagesViewDelegate {
public:
    UI_OBJECT(WriteCommentVC, BaseVC)

    static constexpr std::size_t minLength = 15;
    static constexpr std::size_t maxLength = 500;
    static constexpr double errorSeconds = 1.5;

    void setGamename(const Fnd::Str& name) { gamename = name; }
    void setGameid(const Fnd::Str& id) { gameid = id; }
    void setDelegate(const std::shared_ptr<CommentWriterDelegate>& value) { delegate = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Empty text: closes; any other text asks "退出此次编辑？" first.
    void back() override;
    // The publish button's action.
    void publistComment();
    // The rules of good comments, on the web host.
    void to_verifyRule();
    // Tells the delegate and dismisses the screen.
    void publishSuccess();

    void textViewDidChange(UI::TextView& view) override;
    void textViewDidBeginEditing(UI::TextView& view) override;
    void textViewDidEndEditing(UI::TextView& view) override;
    void QuillImagesViewClick() override;

    Fnd::Str gamename;
    Fnd::Str gameid;
    // Unset until the picture grid is built, then "".
    std::optional<Fnd::Str> cid;
    std::weak_ptr<CommentWriterDelegate> delegate;
    std::shared_ptr<UI::TextView> contentText;
    std::shared_ptr<QuillImagesView> pickerView;
    std::shared_ptr<std::vector<Fnd::Json>> photoAry;
    std::shared_ptr<QJGradientButton> publishBtn;

private:
    void initSubview();
    void setPublishActive(bool active);

    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::Label> m_placeLab;
};
