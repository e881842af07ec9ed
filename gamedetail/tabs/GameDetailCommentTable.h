#pragma once

#include "core/screens/NestedScrollTab.h"
#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommentModel;
class GameDetailCommentTableDelegate;

namespace UI {
class RefreshFooter;
class TableView;
}

// The comment tab of the per-type detail pages: the players' comments on one game, 12 a page
// in server order, loaded by `tableRefresh` and by pulling up at the end of the list. One page
// request is in flight at a time; a failed page leaves the page counter where it was. Likes are
// sent from here; every other request of a row goes to the delegate. The list fills the view
// but its bottom 40 points. It scrolls with its page as one surface (NestedScrollTab).
class GameDetailCommentTable : public UI::View, public NestedScrollTab {
public:
    static constexpr std::int32_t pageSize = 12;

    UI_OBJECT(GameDetailCommentTable, UI::View)

    GameDetailCommentTable();
    ~GameDetailCommentTable() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<GameDetailCommentTableDelegate> delegate;
    void setDelegate(const std::shared_ptr<GameDetailCommentTableDelegate>& value) { delegate = value; }
    void setGameid(const Fnd::Str& gameid);
    const Fnd::Str& gameid() const;

    // Page 1 again: when the tab is first shown, and after the user published a comment.
    void tableRefresh();
    // Loads the first page when no comment is loaded.
    void getData();
    // Loads page `page`, unless a page request is in flight.
    void getCommentList();
    // The row height of a comment: its text, pictures and reply lines (5 points each).
    static double getCellHeight(const CommentModel& comment);

    // The owner puts a comment back after a reply and reloads its row.
    std::vector<std::shared_ptr<CommentModel>>& commentAry();
    const std::shared_ptr<UI::TableView>& tableView() const;
    // The comment page asked for last.
    std::int32_t page() const;
    const std::shared_ptr<UI::RefreshFooter>& loadMore() const;
    // The empty-list footer and the end-of-list footer.
    const std::shared_ptr<UI::View>& tableFooter() const;
    const std::shared_ptr<UI::View>& tableFooter1() const;

protected:
    UI::ScrollView* nestedList() const override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
