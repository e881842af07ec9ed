/*
 * Gives list pages their table, their tap and broadcast wiring and the way to the application
 * form. A subclass supplies getGame and the table's rows, and calls the helpers here while it
 * builds its page. The callbacks hold the page weakly, so neither the table, a button nor an
 * observer block keeps it alive.
 */
#include "rebate/RebateGameListVC.h"

#include "screenparts/views/DetailViews.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/RebateListBar.h"

void RebateGameListVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// Observers go before the base class tears down; they are removed by the page's own pointer, the
// object observe registers them under.
void RebateGameListVC::dealloc()
{
    Fnd::NotificationCenter::defaultCenter().removeObserver(this);
    BaseVC::dealloc();
}

void RebateGameListVC::btnClick(UI::Button& sender) { RebateListBar::open(sender.tag(), *this, game_type); }

void RebateGameListVC::startTicker() { Svc::CountDownManager::shared().start(); }

// `handler` is a plain function pointer, so it cannot capture anything and gets the page as its
// argument instead. A broadcast that arrives once the page is gone is dropped.
void RebateGameListVC::observe(const char* name, void (*handler)(RebateGameListVC&))
{
    std::weak_ptr<RebateGameListVC> weak = sharedAs<RebateGameListVC>();
    Fnd::NotificationCenter::defaultCenter().addObserver(std::weak_ptr<const void>(weak), name, nullptr, [weak, handler](const Fnd::Notification&) {
        if (auto self = weak.lock())
            handler(*self);
    });
}

void RebateGameListVC::wireBarButton(const std::shared_ptr<UI::Button>& button)
{
    std::weak_ptr<RebateGameListVC> weak = sharedAs<RebateGameListVC>();
    // The button keeps this action, so a strong pointer to the button inside it would form a cycle
    // and neither would be freed.
    std::weak_ptr<UI::Button> weakButton = button;
    button->addAction(
        [weak, weakButton] {
            auto self = weak.lock();
            auto sender = weakButton.lock();
            if (self && sender)
                self->btnClick(*sender);
        },
        UI::ControlEventTouchUpInside);
}

void RebateGameListVC::openForm(const std::shared_ptr<ApplyModel>& model)
{
    auto form = ApplyPrizeVC::make();
    // The model is set before the push, so the form has it by the time it comes on screen.
    form->setApplyModel(model);
    if (auto navigation = navigationController())
        navigation->pushViewController(form, true);
}

void RebateGameListVC::makeGameTable(const Gfx::Rect& frame)
{
    std::weak_ptr<RebateGameListVC> weak = sharedAs<RebateGameListVC>();
    gameTable = UI::TableView::make(frame, UI::TableViewStyle::Plain);
    gameTable->setBackgroundColor(Gfx::Color::clear());
    gameTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    gameTable->setTableFooterView(DetailViews::box(nullptr, {}, 0xFFFFFF));
    gameTable->setRefreshHeader(UI::RefreshHeader::make([weak] {
        if (auto self = weak.lock()) {
            self->getGame();
            // The header closes as soon as getGame returns; it does not wait for the reply to the
            // request or show whether that succeeded.
            self->gameTable->refreshHeader()->endRefreshing();
        }
    }));
    view()->addSubview(gameTable);
}
