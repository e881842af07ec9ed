#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "welfare/UnusedVouchersGameCellDelegate.h"

#include <memory>
#include <vector>

class GameModel;

namespace UI {
class Label;
class View;
}

// The games general vouchers do not count in ("gamelist" with "unable_coupon" "1"), under a
// grey notice, three to a row; a game opens its detail page. Presented full screen in its own
// navigation controller; its close button dismisses it.
class UnusedVouchersGameVC : public BaseVC,
                             public UI::TableViewDataSource,
                             public UI::TableViewDelegate,
                             public UnusedVouchersGameCellDelegate {
public:
    UI_OBJECT(UnusedVouchersGameVC, BaseVC)

    void viewDidLoad() override;
    void back() override;
    void getGameListUnableCoupon();
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override;

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    const std::vector<std::shared_ptr<GameModel>>& gameList() const { return m_gameList; }
    const std::shared_ptr<UI::TableView>& gameTable() const { return m_gameTable; }

private:
    void initSubview();

    std::vector<std::shared_ptr<GameModel>> m_gameList;
    std::shared_ptr<UI::TableView> m_gameTable;
    std::shared_ptr<UI::View> m_noticeBox;
};
