#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameModel;
class NavView;

namespace Fnd {
class Json;
}

namespace UI {
class ImageView;
class Label;
class TableView;
class View;
}

// One game collection ("game_container"): an optional banner, the title and description over
// the collection's games, under a see-through bar. With a banner the list runs under the bar
// and the title stays hidden; without one the bar is white with its title and the list starts
// below it. Loaded once; rows open the game's detail page.
class GameCollectVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameCollectVC, BaseVC)

    static constexpr double rowHeight = 105;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setGame_list_id(const Fnd::Str& id) { game_list_id = id; }
    void initBarManager();
    void getGame();
    // YES: the look with a banner; NO: without.
    void updateUI(bool hasBanner);

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return rowHeight; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    Fnd::Str game_list_id;
    std::shared_ptr<UI::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<UI::ImageView> topImg;
    std::shared_ptr<UI::View> desView;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<UI::View> m_headView;

private:
    void initSubview();
    void applyCollection(const Fnd::Json& reply);
};
