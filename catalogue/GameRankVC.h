#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameModel;
class GameRankVCDelegate;

namespace UI {
class Button;
class ImageView;
class TableView;
class View;
}

// The ranking page: the new-game ranking "新游榜" and the welfare ranking "超值福利榜", both
// loaded by one "ranking" request when the view loads and on every pull, one shown at a time
// under its banner. The pill buttons switch lists without a request. A ranking missing from a
// reply, empty or without a "list" array keeps what it had. Rows open the game's detail page.
class GameRankVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameRankVC, BaseVC)

    static constexpr double rowHeight = 90;

    void viewDidLoad() override;

    void setGameRankVCDelegate(std::weak_ptr<GameRankVCDelegate> delegate) { gameRankVCDelegate = std::move(delegate); }
    void getRankingData();
    void to_new();
    void to_welfare();

    // Reached by no control or caller.
    // Pushes the classify page.
    void to_game();
    // The detail page of the shown list's game at tag - 1001, when the list holds it.
    void rankBtnClick(UI::Button& button);
    // The older reply: on page 1 both lists become the games of "hot_list".
    void setViewData(const Fnd::Json& dict);

    // The list shown: gameNewAry for m_showType 1, gameWelfareAry for 2.
    const std::vector<std::shared_ptr<GameModel>>& shownList() const;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return rowHeight; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<GameModel>> gameNewAry;
    std::vector<std::shared_ptr<GameModel>> gameWelfareAry;
    int m_showType { 1 };
    int m_page { 1 };
    std::shared_ptr<UI::TableView> gameTable;
    std::shared_ptr<UI::View> headView;
    std::shared_ptr<UI::ImageView> m_topBannerImg;
    std::shared_ptr<UI::Button> m_newBtn;
    std::shared_ptr<UI::Button> m_welfareBtn;
    std::weak_ptr<GameRankVCDelegate> gameRankVCDelegate;

private:
    void initSubview();
    void applyRanking(const Fnd::Json& reply);
    void styleButtons();
    void openGame(const std::shared_ptr<GameModel>& game);

    std::uint64_t m_generation { 0 };
};
