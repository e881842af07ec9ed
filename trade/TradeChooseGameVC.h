#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <functional>
#include <memory>
#include <vector>

class AccountModel;
class GameModel;

namespace UI {
class View;
}

// "选择游戏": the games in which the user recharged ("trade_user_game"). A game opens the
// sub-account chooser; its confirm hands (game, sub-account) to `gameClick` and closes both
// choosers.
class TradeChooseGameVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(TradeChooseGameVC, BaseVC)

    std::shared_ptr<UI::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<UI::View> whiteView;
    std::shared_ptr<GameModel> chosedGame;
    std::shared_ptr<AccountModel> chosedAccount;
    std::function<void(const std::shared_ptr<GameModel>&, const std::shared_ptr<AccountModel>&)> gameClick;

    void setChosedGame(std::shared_ptr<GameModel> game) { chosedGame = std::move(game); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;
    void getUserChargedGameList();
    // The notice strip.
    void showTip();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

private:
    void initSubview();
};
