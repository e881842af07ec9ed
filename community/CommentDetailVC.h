#pragma once

#include "community/PageGate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextViewDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CommentModel;
class CommentPhotoView;
class LevelView;

namespace Fnd {
struct Notification;
}

namespace UI {
class Button;
class ImageView;
class Label;
class RefreshFooter;
class RefreshHeader;
class TableView;
class TextView;
}

// One comment with its replies: the comment as the table header (built once, from the first
// "comment_info"), its replies 12 a page, a bottom bar with the like, the jump to the replies
// and the write pill, and a reply input bar that rides on the keyboard. Replies answer the
// comment or one reply ("torid"); a sent reply reloads the comment, its counts and the first
// page of replies.
class CommentDetailVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate, public UI::TextViewDelegate {
public:
    UI_OBJECT(CommentDetailVC, BaseVC)

    static constexpr std::int32_t pageSize = 12;
    static constexpr std::size_t maxLength = 150;

    void setCid(const Fnd::Str& value) { cid = value; }
    // 1: the page moves to the replies once a page of them has loaded.
    void setIs_move(std::int32_t value) { is_move = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void loginSuccess() override;

    void getCommentDetail();
    void getReply();
    void giveZan();
    void sendReply();
    // Opens the input bar for the comment itself.
    void replyToComment();
    // Opens the input bar for a reply (the row's tap).
    void replyToReply(std::size_t row);
    void moveToPosition();
    void to_commentRule();
    void fingerTapped();
    void to_head();
    void keyboardChangeFrame(const Fnd::Notification& notification);
    // The header's height for a comment: C + 20 + P + 105.
    static double headerHeight(const CommentModel& comment);

    // Table.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForHeaderInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::View> viewForHeaderInSection(UI::TableView&, std::int64_t section) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Reply box.
    bool shouldChangeTextInRange(UI::TextView& view, Gfx::TextRange range, const std::string& replacement) override;
    void textViewDidChange(UI::TextView& view) override;

    Fnd::Str cid;
    std::int32_t is_move { 0 };
    // "" answers the comment; else the id of the reply answered.
    Fnd::Str rid;
    PageGate paging;
    std::vector<std::shared_ptr<CommentModel>> replyAry;
    std::shared_ptr<CommentModel> commentNewModel;

    std::shared_ptr<UI::TableView> replyTable;
    std::shared_ptr<UI::RefreshHeader> refreshHeader;
    std::shared_ptr<UI::RefreshFooter> loadMore;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::ImageView> vipIcon;
    std::shared_ptr<LevelView> levelView;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> contentLab;
    std::shared_ptr<CommentPhotoView> photoView;
    std::shared_ptr<UI::Label> msgLab;
    std::shared_ptr<UI::Label> rewardLab;
    std::shared_ptr<UI::Button> zanBtn;
    std::shared_ptr<UI::Label> commentNumLab;
    std::shared_ptr<UI::View> mask;
    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::View> textBg;
    std::shared_ptr<UI::TextView> replyText;
    std::shared_ptr<UI::Label> placeLab;
    std::shared_ptr<UI::Button> sendBtn;
    std::shared_ptr<UI::View> scanView;
    std::shared_ptr<UI::Label> scanLab;

private:
    void initSubview();
    void addBottomView();
    void showCounts();
    void detailArrived(const Fnd::Json& reply);
    void replyPageArrived(const PageGate::Ticket& ticket, const Fnd::Json& reply);
    void likeReply(const std::shared_ptr<CommentModel>& reply, const UI::IndexPath& indexPath);
    void openUser(std::int32_t uid);
    void openInput(const Fnd::Str& placeholder);
    // The login block of the likes and the send: the login flow.
    std::function<void(const Fnd::Json&)> loginBlock();
};
