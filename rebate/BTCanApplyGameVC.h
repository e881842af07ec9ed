#pragma once

#include "platform/foundation/Json.h"
#include "rebate/RebateGameListVC.h"

#include <cstdint>
#include <memory>
#include <vector>

class ApplyModel;

namespace UI {
class Button;
}

// The games of one game type (1 BT, 2 discount, else H5) whose recharges can be claimed
// ("rebate_gamelist"): the help, FAQ and records bar, a row per game opening the form, and in
// place of the list the empty-state view when the reply has no list. Reloaded on
// "applyRebateSuccess" and after a login.
class BTCanApplyGameVC : public RebateGameListVC {
public:
    UI_OBJECT(BTCanApplyGameVC, RebateGameListVC)

    void setGame_type(int type) { game_type = type; }

    void viewDidLoad() override;
    void getGame() override;
    std::shared_ptr<UI::Button> createBtn(const Fnd::Str& title, const char* image);
    void addNoGameView();
    void applyRebateSuccess() { getGame(); }
    void loginSuccess() override { getGame(); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::vector<std::shared_ptr<ApplyModel>> gameAry;
    std::shared_ptr<UI::View> noGameView;

private:
    void initSubview();
    void applyReply(const Fnd::Json& reply);
};
