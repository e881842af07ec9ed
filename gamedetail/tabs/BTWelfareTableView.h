#pragma once

#include "gamedetail/tabs/CommentListTab.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "gamedetail/tabs/WelfareViewDelegate.h"
#include "gamedetail/RebateViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class BTWelfareTableViewDelegate;
class GameInfoView;
class GameModel;
class RebateView;
class WelfareView;

namespace UI {
class Button;
class Label;
}

// The welfare tab of the game detail page: the game's cards (introduction, welfare and
// rebate texts for BT games, Q&A, the feedback line, the comment title) as the list's
// header, then the players' comments (CommentListTab), loaded by pulling up at the end of the
// list (never when the tab is built) or by `tableRefresh`. It scrolls with its page as one
// surface (NestedScrollTab).
class BTWelfareTableView : public CommentListTab, public GameInfoViewDelegate, public WelfareViewDelegate, public RebateViewDelegate {
public:
    UI_OBJECT(BTWelfareTableView, CommentListTab)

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

    // The row height of a comment: its text, pictures and reply lines (10 points each).
    static double getCellHeight(const CommentModel& comment);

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
    // The Q&A card's second line for these counts, with its two numbers in blue.
    static Gfx::AttributedText questionLine(std::int32_t questions, std::int32_t answers);

protected:
    std::shared_ptr<WelfareScrollDelegate> commentHost() const override;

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
};
