#pragma once

#include "community/CommentCellDelegate.h"
#include "core/screens/NestedScrollTab.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "gamedetail/tabs/WelfareViewDelegate.h"
#include "rebate/RebateViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BTWelfareTableViewDelegate;
class CommentModel;
class GameInfoView;
class GameModel;
class RebateView;
class WelfareView;

namespace UI {
class Button;
class Label;
class RefreshFooter;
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
                           public CommentCellDelegate,
                           public GameInfoViewDelegate,
                           public WelfareViewDelegate,
                           public RebateViewDelegate {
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
    // Takes a comment page's reply (page `page`): an "ok" with a list appends it (page 1
    // replaces), anything else shows its "msg" and leaves the list and puts the counter back.
    void commentPageArrived(std::int32_t page, const Fnd::Json& reply);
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

    // The cards' show-more reports: every block below moves, the header is set again.
    void gameInfoView_showMore(double delta, const char* name) override;
    void showMoreWelfare(double delta, const char* name) override;
    void showMoreRebate(double delta, const char* name) override;
    void rebateView_toApply() override;
    // The ask button and the feedback line's two parts.
    void askTap();
    void feedbackTap();
    void serviceTap();

    // The header's blocks; null while the game is not set (welfare and rebate: not a BT game).
    const std::shared_ptr<UI::View>& headView() const { return m_headView; }
    const std::shared_ptr<GameInfoView>& infoView() const { return m_infoView; }
    const std::shared_ptr<WelfareView>& welfareView() const { return m_welfareView; }
    const std::shared_ptr<RebateView>& rebateView() const { return m_rebateView; }
    const std::shared_ptr<UI::View>& questionView() const { return m_questionView; }
    const std::shared_ptr<UI::View>& feedbackView() const { return m_feedbackView; }
    const std::shared_ptr<UI::View>& commentTitleView() const { return m_commentTitleView; }
    const std::shared_ptr<UI::RefreshFooter>& loadMore() const { return m_loadMore; }
    const std::shared_ptr<UI::View>& tableFooter() const { return m_tableFooter; }
    const std::shared_ptr<UI::View>& tableFooter1() const { return m_tableFooter1; }
    // The Q&A card's second line for these counts, with its two numbers in blue.
    static Gfx::AttributedText questionLine(std::int32_t questions, std::int32_t answers);

    // Comment rows.
    void commentCell_giveZan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;
    void commentCell_toCommentIncome(const std::shared_ptr<CommentModel>&, std::int32_t type) override;
    void commentCell_toCommentDetail(const std::shared_ptr<CommentModel>&, std::int32_t move) override;
    void commentCell_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override;

protected:
    UI::ScrollView* nestedList() const override;

private:
    void buildHeader();
    // Places every block below the introduction card again, then the header.
    void relayoutHeader();

    std::shared_ptr<GameModel> m_gameModel;
    std::shared_ptr<UI::View> m_headView;
    std::shared_ptr<GameInfoView> m_infoView;
    std::shared_ptr<WelfareView> m_welfareView;
    std::shared_ptr<RebateView> m_rebateView;
    std::shared_ptr<UI::View> m_questionView;
    std::shared_ptr<UI::View> m_feedbackView;
    std::shared_ptr<UI::View> m_commentTitleView;
    std::shared_ptr<UI::RefreshFooter> m_loadMore;
    std::shared_ptr<UI::View> m_tableFooter;
    std::shared_ptr<UI::View> m_tableFooter1;
    bool m_loading { false };
    // Bumped by a refresh, so the pages asked for before it are dropped.
    std::uint64_t m_generation { 0 };
    std::shared_ptr<UI::TableView> m_tableView;
    std::vector<std::shared_ptr<CommentModel>> m_commentAry;
    std::int32_t m_page { 0 };
};
