/*
 * Adds a tip and removal by long press to the shared game list. A press asks for confirmation,
 * cancelCollect() sends the request, and only an "ok" reply takes the row out of gameAry. Removal
 * is local: the table is redrawn from the remaining rows without asking the server for the list
 * again.
 */
#include "usercenter/MyGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

// The table has to exist before the recognizer is attached and before the first request, as
// gameTable() is null until makeGameTable() has run.
void MyGameVC::viewDidLoad()
{
    MyGameListVC::viewDidLoad();
    const double w = UI::Screen::main().width();
    gameAry.clear();

    auto tip = UI::Label::make(Gfx::Rect { 0, 0, w, 30 });
    tip->setBackgroundColor(ToolClass::colorWithHex(0xEFF8FE));
    tip->setTextColor(ToolClass::colorWithHex(0x389CF2));
    tip->setFont(Gfx::Font::system(13));
    tip->setTextAlignment(Gfx::TextAlignment::Center);
    tip->setText(Fnd::Str(DetailTexts::userCenter(425)));
    view()->addSubview(tip);

    // The table begins under the 30-point tip and gives up the same height: a view 600 high leaves
    // it 570.
    makeGameTable(Gfx::Rect { 0, 30, w, view()->frame().height() - 30 });
    std::weak_ptr<MyGameVC> weak = sharedAs<MyGameVC>();
    auto press = UI::LongPressGestureRecognizer::make([weak](UI::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->cellLongPress(recognizer);
    });
    press->setMinimumPressDuration(1.0);
    gameTable()->addGestureRecognizer(press);
    footView();
    getMyGameList();
}

// Repeats the page request that could not be answered without a login.
void MyGameVC::loginSuccess() { getMyGameList(); }

void MyGameVC::request(std::int32_t page, Reply success, Reply login, Failure failure)
{
    GameApi::getMyGameList(page, std::move(success), std::move(login), std::move(failure));
}

// Finds the pressed row and asks whether to drop its game.
void MyGameVC::cellLongPress(UI::GestureRecognizer& press)
{
    // A long press reports several states while the finger is down and when it lifts; acting on
    // Began alone gives one alert per press.
    if (press.state() != UI::GestureRecognizer::State::Began)
        return;
    becomeFirstResponder();
    // The point is taken in the table's own coordinates, so it matches the rows even when the list
    // is scrolled. A press below the last row finds no row and ends here.
    auto indexPath = gameTable()->indexPathForRowAtPoint(press.locationInView(gameTable().get()));
    if (!indexPath || indexPath->row < 0 || static_cast<std::size_t>(indexPath->row) >= gameAry.size())
        return;
    // The id is copied out because the row may hold another game, or be gone, by the time the user
    // answers.
    const Fnd::Str gameid = gameAry[static_cast<std::size_t>(indexPath->row)]->gameid;
    auto alert = UI::AlertController::make(Fnd::Str(DetailTexts::gameDetail(56)), Fnd::Str(), UI::AlertControllerStyle::Alert);
    std::weak_ptr<MyGameVC> weak = sharedAs<MyGameVC>();
    alert->addAction(UI::AlertAction::make(Fnd::Str("是"), UI::AlertActionStyle::Default, [weak, gameid](auto&&...) {
        if (auto self = weak.lock())
            self->cancelCollect(gameid);
    }));
    alert->addAction(UI::AlertAction::make(Fnd::Str("否"), UI::AlertActionStyle::Cancel));
    presentViewController(alert, true);
}

void MyGameVC::cancelCollect(const Fnd::Str& gameid)
{
    std::weak_ptr<MyGameVC> weak = sharedAs<MyGameVC>();
    GameApi::userCancelCollectGame(
        gameid,
        [weak, gameid](Fnd::Json&& reply) {
            // Tested before the controller is locked, so the server's refusal is shown even if
            // this screen has already closed.
            if (!reply["state"].isText() || reply["state"].text() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            auto self = weak.lock();
            if (!self)
                return;
            // The rows may have changed while the request ran: the game goes by its id.
            std::erase_if(self->gameAry, [&](const std::shared_ptr<GameModel>& game) { return game->gameid == gameid; });
            // Also brings up the empty-list view when the last game has just been removed.
            self->reload();
        },
        [weak](Fnd::Json&&) {
            // The list is left as it is; the cancel is not repeated after the login, and the user
            // has to press the row again.
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) {});
}
