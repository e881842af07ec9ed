#pragma once

#include "community/WriteCommentVCDelegate.h"
#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "video/ShortVideoCellDelegate.h"
#include "video/ShortVideoCommentViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class SendReplyView;
class ShortVideoCommentView;

namespace UI {
class Button;
class TableView;
}

// The Video tab: a paged feed of game videos, one game a row, from "video_list". A swipe that
// comes to rest posts "videoPlayStateNotification" "play" for its row and asks for the next
// server page (every time while the feed holds fewer than 10 games; with 10 or more only when
// going forward and not onto the last two), one page request at a time; a failed page is asked
// for again. Nothing plays until the first swipe or a play tap;
// from then on every return to the tab or the foreground resumes the page on screen. Handles
// the pages' actions: detail, coupon claim, like, comments, share, replies.
class ShortVideoVC : public BaseVC,
                     public UI::TableViewDataSource,
                     public UI::TableViewDelegate,
                     public ShortVideoCellDelegate,
                     public ShortVideoCommentViewDelegate,
                     public WriteCommentVCDelegate {
public:
    UI_OBJECT(ShortVideoVC, BaseVC)

    static constexpr const char* danmakuShowStateNotification = "videoDanmakeShowStateNotification";
    static constexpr const char* cellIdentifier = "ShortVideoCell";

    ~ShortVideoVC() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The page height: the screen less the tab bar (83 with a status bar taller than 20, else 49).
    static double pageHeight();

    void getAllVideoData();
    // Takes a feed reply for server page `page`.
    void videoListArrived(std::int32_t page, const Fnd::Json& reply);
    void danmaBtnClick();
    void applicationDidEnterBackgroundNotification();
    void applicationWillEnterForegroundNotification();

    // Table.
    std::optional<std::int64_t> numberOfSectionsInTableView(UI::TableView&) override { return 1; }
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;

    // The pages' actions.
    void game_tosGameDetailVC(const std::shared_ptr<GameModel>&) override;
    void getCoupon(std::int32_t slot, const std::shared_ptr<GameModel>&) override;
    void toCouponArrow(const std::shared_ptr<GameModel>&) override;
    void videoLike(const std::shared_ptr<GameModel>&, std::int32_t type) override;
    void videoComment(const std::shared_ptr<GameModel>&) override;
    void videoShare(const std::shared_ptr<GameModel>&, const std::shared_ptr<const Gfx::Image>&) override;
    void videoPlay(bool play) override;

    // The comment panel's.
    void shortVideoCommentView_toLogin() override;
    void shortVideoCommentView_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t type) override;
    void shortVideoCommentView_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t move) override;
    void shortVideoCommentView_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;
    void to_writeComment(const Fnd::Str& gameid, const Fnd::Str& gameName) override;
    void addReplyView(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath);

    const std::vector<std::shared_ptr<GameModel>>& gameAry() const { return m_gameAry; }
    const std::shared_ptr<UI::TableView>& gameTable() const { return m_gameTable; }
    std::int32_t dataPage() const { return m_dataPage; }
    int page() const { return m_page; }
    bool isAutoPlay() const { return m_isAutoPlay; }
    const std::shared_ptr<ShortVideoCommentView>& commentView() const { return m_commentView; }
    const std::shared_ptr<SendReplyView>& sendReplyView() const { return m_sendReplyView; }

private:
    void postPlayState(const char* state);
    void refreshCurrentPage();
    std::shared_ptr<GameModel> gameWithId(const Fnd::Str& gameid) const;
    std::shared_ptr<UI::View> overlayHost();
    void makeCommentView();

    std::vector<std::shared_ptr<GameModel>> m_gameAry;
    std::shared_ptr<UI::TableView> m_gameTable;
    std::int32_t m_dataPage { 1 };
    int m_page { 0 };
    bool m_isAutoPlay { false };
    bool m_isDanma { true };
    // A feed page is on its way.
    bool m_loading { false };
    std::shared_ptr<UI::Button> m_danmaBtn;
    std::shared_ptr<ShortVideoCommentView> m_commentView;
    std::shared_ptr<SendReplyView> m_sendReplyView;
};
