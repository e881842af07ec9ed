#pragma once

#include "screenparts/comments/CommentCellDelegate.h"
#include "kernel/base/NestedScrollTab.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommentModel;
class WelfareScrollDelegate;

namespace UI {
class RefreshFooter;
class TableView;
}

// The comment list of a detail page's tab: the players' comments on one game, 12 a page in
// server order, loaded by `tableRefresh`, `getData` or pulling up at the end of the list. One
// page request is in flight at a time; a refused or failed page leaves the list and puts the
// page counter back, so the next pull asks for that page again. Likes are sent from here and
// count only when the server accepts them; every other request of a row goes to the host.
// Rows measure their height once, when their page arrives.
class CommentListTab : public UI::View,
                       public NestedScrollTab,
                       public UI::TableViewDataSource,
                       public UI::TableViewDelegate,
                       public CommentCellDelegate {
public:
    static constexpr std::int32_t pageSize = 12;

    UI_OBJECT_IDENTITY(CommentListTab, UI::View)

    ~CommentListTab() override;
    // The list fills the view but its bottom 40 points.
    void initWithFrame(const Gfx::Rect& frame) override;

    // Loads the first page when no comment is loaded.
    void getData();
    // Page 1 again; a page still on its way is dropped.
    void tableRefresh();
    // Loads page `page` (0 or less: 1), unless a page request is in flight.
    void getCommentList();
    // Takes a comment page's reply (page `page`): an "ok" appends its list (page 1 replaces),
    // anything else shows its "msg", leaves the list and puts the counter back.
    void commentPageArrived(std::int32_t page, const Fnd::Json& reply);
    // The row height of a comment: its text, its pictures, and each reply line plus `lineGap`.
    static double commentCellHeight(const CommentModel& comment, double lineGap);

    // The owner puts a comment back after a reply and reloads its row.
    std::vector<std::shared_ptr<CommentModel>>& commentAry() { return m_commentAry; }
    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }
    // The comment page asked for last.
    std::int32_t page() const { return m_page; }
    const std::shared_ptr<UI::RefreshFooter>& loadMore() const { return m_loadMore; }
    // The empty-list footer and the end-of-list footer.
    const std::shared_ptr<UI::View>& tableFooter() const { return m_tableFooter; }
    const std::shared_ptr<UI::View>& tableFooter1() const { return m_tableFooter1; }

    // Table.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;

    // Comment rows.
    void commentCell_giveZan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;
    void commentCell_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t type) override;
    void commentCell_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t move) override;
    void commentCell_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;

protected:
    // The look that differs between the tabs: the extra height of a reply line, and the
    // list's background when the first page brings no list and nothing is loaded.
    CommentListTab(double replyLineGap, std::uint32_t emptyBackground);

    UI::ScrollView* nestedList() const override;
    // Where the rows' requests go; null: nowhere.
    virtual std::shared_ptr<WelfareScrollDelegate> commentHost() const = 0;
    void setCommentGameid(const Fnd::Str& gameid) { m_gameid = gameid; }
    const Fnd::Str& commentGameid() const { return m_gameid; }
    // The subclass builds the empty-list footer.
    void setTableFooter(std::shared_ptr<UI::View> footer) { m_tableFooter = std::move(footer); }

private:
    const double m_replyLineGap;
    const std::uint32_t m_emptyBackground;
    Fnd::Str m_gameid;
    std::shared_ptr<UI::TableView> m_tableView;
    std::shared_ptr<UI::RefreshFooter> m_loadMore;
    std::shared_ptr<UI::View> m_tableFooter;
    std::shared_ptr<UI::View> m_tableFooter1;
    bool m_loading { false };
    // Bumped by a refresh, so the pages asked for before it are dropped.
    std::uint64_t m_generation { 0 };
    std::vector<std::shared_ptr<CommentModel>> m_commentAry;
    std::int32_t m_page { 0 };
};
