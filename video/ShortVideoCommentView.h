#pragma once

#include "screenparts/comments/CommentCellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommentModel;
class ShortVideoCommentViewDelegate;

namespace UI {
class Button;
class RefreshFooter;
class TableView;
}

// The Video tab's sheet of a game's comments over a dimmed backdrop: the "玩家评论" head, a
// table of the game's comments 12 a page with a pull-up load-more, and a bar that leads to the
// write-comment screen. One page request is in flight at a time and the counter moves only
// when a page arrives; `tableRefresh` drops every page asked for before it, so a late page of
// the previous game never shows under the new one. Likes are sent from here and count only
// when the server accepts them; every other request of a row goes to the delegate.
class ShortVideoCommentView : public UI::View,
                              public UI::TableViewDataSource,
                              public UI::TableViewDelegate,
                              public CommentCellDelegate {
public:
    UI_OBJECT(ShortVideoCommentView, UI::View)

    static constexpr std::int32_t pageSize = 12;
    static constexpr const char* cellIdentifier = "CommentCell";

    void initWithFrame(const Gfx::Rect& frame) override;

    // Hides the panel; the list, the page and the game stay.
    void close();
    // Loads the list when it is empty.
    void getData();
    // Loads page 1 again; pages still on their way are dropped.
    void tableRefresh();
    // Asks for page `page` of `gameid` unless a page is on its way.
    void getCommentList();
    // The row height of a comment (content at a fixed 15, the rest scaled to the screen).
    double getCellHeight(const std::shared_ptr<CommentModel>& comment);
    // The bottom bar: write a comment for the game.
    void replyToComment();
    // Takes the reply to the request for page `arrived`: an "ok" shows it (page 1 replaces the
    // list) and moves the counter there; anything else shows its "msg" and keeps the list.
    void pageArrived(int arrived, const Fnd::Json& reply);

    Fnd::Str gameid;
    Fnd::Str gamename;
    // The last page shown (1 before the first arrives).
    int page { 1 };
    std::vector<std::shared_ptr<CommentModel>> commentAry;
    std::weak_ptr<ShortVideoCommentViewDelegate> delegate;

    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<UI::View>& tableFooter() const { return m_tableFooter; }
    const std::shared_ptr<UI::View>& tableFooter1() const { return m_tableFooter1; }
    const std::shared_ptr<UI::RefreshFooter>& loadMore() const { return m_loadMore; }

    // Table.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Comment rows.
    void commentCell_login() override;
    void commentCell_giveZan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;
    void commentCell_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t type) override;
    void commentCell_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t move) override;
    void commentCell_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;

private:
    void addHead();
    void addBottomView();
    void requestPage(int wanted);

    std::shared_ptr<UI::Button> m_maskBtn;
    std::shared_ptr<UI::View> m_headView;
    std::shared_ptr<UI::TableView> m_tableView;
    std::shared_ptr<UI::View> m_tableFooter;
    std::shared_ptr<UI::View> m_tableFooter1;
    std::shared_ptr<UI::RefreshFooter> m_loadMore;
    bool m_loading { false };
    // Bumped by a refresh, so the pages asked for before it are dropped.
    std::uint64_t m_generation { 0 };
};
