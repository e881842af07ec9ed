#pragma once

#include "kernel/base/BaseVC.h"
#include "discover/GameCollectNewGameCellDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GameCollectNewGameVCDelegate;
class GameModel;

namespace UI {
class TableView;
}

// The collection page "新游免费玩": the extended list "29", one large card per game with its
// vouchers, reloaded on every "login". A voucher, or every claimable voucher of a game, is
// claimed with "get_coupon"; after an "ok" the claimed vouchers read "10" and the home screen is
// told ("ShowGetCouponSuccessView"); a user without a verified identity is sent to the real-name
// page. The list the opener hands over is accepted and ignored.
class GameCollectNewGameVC : public BaseVC,
                             public UI::TableViewDataSource,
                             public UI::TableViewDelegate,
                             public GameCollectNewGameCellDelegate {
public:
    UI_OBJECT(GameCollectNewGameVC, BaseVC)

    static constexpr const char* extendId = "29";

    void viewDidLoad() override;

    void setGameArray(const std::vector<std::shared_ptr<GameModel>>&) { }
    void getGame();
    void login();
    void cell_getCoupon(std::int32_t couponId, const std::shared_ptr<GameModel>& game, bool all) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // Set by the recommend page; the page tells it nothing.
    std::weak_ptr<GameCollectNewGameVCDelegate> delegate;
    std::shared_ptr<UI::TableView> gameTable;
    std::vector<std::shared_ptr<GameModel>> gameAry;

private:
    // After an "ok" claim: the first game with the claimed game's id gets its vouchers marked.
    void markClaimed(const std::shared_ptr<GameModel>& game, std::int32_t couponId, bool all);
    void claimAnswered(const Fnd::Json& reply, const std::shared_ptr<GameModel>& game, std::int32_t couponId, bool all);
};
