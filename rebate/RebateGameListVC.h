#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/render/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>

class ApplyModel;

namespace UI {
class Button;
class TableView;
}

// What the two rebate game lists share: the table and its pull-down, the navigation bar shown, the shared count-down ticker
// started (never stopped), broadcast observers removed with the page, the bar buttons' taps and
// a game row opening the application form.
class RebateGameListVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT_IDENTITY(RebateGameListVC, BaseVC)

    void viewWillAppear(bool animated) override;
    void dealloc() override;
    // The bar buttons by tag: help, FAQ card, records of `game_type`.
    void btnClick(UI::Button& sender);

    // Sends the list request (page 1 of a paged list).
    virtual void getGame() = 0;

    int game_type { 0 };
    std::shared_ptr<UI::TableView> gameTable;

protected:
    // The list below the bar: clear, no separators, an empty white footer, pull-down to getGame.
    void makeGameTable(const Gfx::Rect& frame);
    // Starts the ticker; the page answers `name` with `handler` while it lives.
    void startTicker();
    void observe(const char* name, void (*handler)(RebateGameListVC&));
    // The button calls btnClick on a tap.
    void wireBarButton(const std::shared_ptr<UI::Button>& button);
    void openForm(const std::shared_ptr<ApplyModel>& model);
};
