#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameModel;

namespace Fnd {
class Timer;
}

namespace UI {
class ImageView;
class Label;
class TableView;
class View;
}

// The limited-time discount zone "限时折扣": the extended list `game_list_id` under a banner
// with a count-down to the offer's end, one card per game; a row opens the game's detail page.
// The list is loaded once. The count-down ticks every second in the common modes; its timer
// holds the page weakly and stops when the page is released, so a popped page goes away.
class GameCollectDiscountZoneVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(GameCollectDiscountZoneVC, BaseVC)

    static constexpr double rowHeight = 110;

    void viewDidLoad() override;
    void dealloc() override;

    void setGame_list_id(Fnd::Str id) { game_list_id = std::move(id); }
    void getGame();
    // Builds the banner, the table and the count-down from gameAry; nothing when it is empty.
    void setGameArray();
    // One tick of the count-down.
    void timerRun();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return rowHeight; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    Fnd::Str game_list_id;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    Fnd::Str banner_pic_str;
    std::int64_t m_endTime { 0 };
    std::shared_ptr<Fnd::Timer> m_timer;
    std::shared_ptr<UI::Label> m_commendLimitedTime_1;
    std::shared_ptr<UI::View> desView;
    std::shared_ptr<UI::ImageView> topImg;
    std::shared_ptr<UI::TableView> gameTable;

private:
    void applyReply(const Fnd::Json& reply);
};
