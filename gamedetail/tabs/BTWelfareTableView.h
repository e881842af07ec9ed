#pragma once

#include "community/CommentCellDelegate.h"
#include "core/screens/NestedScrollTab.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BTWelfareTableViewDelegate;
class CommentModel;
class GameModel;

namespace UI {
class TableView;
}

// The welfare tab of the game detail page: the game's cards (introduction, welfare and
// rebate texts for BT games, Q&A, the feedback line, the comment title) as the list's
// header, then the players' comments, 12 a page, loaded by pulling up at the end of the list
// (never when the tab is built) or by `tableRefresh`. One page request is in flight at a
// time; a failed page leaves the page counter where it was. It scrolls with its page as one
// surface (NestedScrollTab).
class BTWelfareTableView : public UI::View,
                           public NestedScrollTab,
                           public UI::TableViewDataSource,
                           public UI::TableViewDelegate,
                           public CommentCellDelegate {
public:
    static constexpr std::int32_t pageSize = 12;

    UI_OBJECT(BTWelfareTableView, UI::View)

    BTWelfareTableView();
    ~BTWelfareTableView() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<BTWelfareTableViewDelegate> delegate;
    void setDelegate(const std::shared_ptr<BTWelfareTableViewDelegate>& value) { delegate = value; }
    // Run with the game by the Q&A card's ask button; unset: the tap does nothing.
    std::function<void(const std::shared_ptr<GameModel>&)> askClick;
    void setAskClick(std::function<void(const std::shared_ptr<GameModel>&)> block) { askClick = std::move(block); }

    // Stores the game and builds the list's header, replacing an earlier one.
    void setGameModel(const std::shared_ptr<GameModel>& game);
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    const std::shared_ptr<UI::TableView>& tableView() const { return m_tableView; }

    // Loads the first page when no comment is loaded.
    void getData();
    // Page 1 again (after the user published a comment).
    void tableRefresh();
    // Loads page `page` (0 or less: 1), unless a page request is in flight.
    void getCommentList();
    // The row height of a comment: its text, pictures and reply lines.
    static double getCellHeight(const CommentModel& comment);

    const std::vector<std::shared_ptr<CommentModel>>& commentAry() const { return m_commentAry; }
    // The comment page asked for last.
    std::int32_t page() const { return m_page; }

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
    UI::ScrollView* nestedList() const override;

private:
    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::TableView> m_tableView;
    std::vector<std::shared_ptr<CommentModel>> m_commentAry;
    std::int32_t m_page { 0 };
};
