/*
 * Shows the games that can be applied for, under a bar of three buttons, and opens the form for
 * the tapped one. viewDidLoad builds the views and then requests the list; applyReply turns the
 * answer into gameAry and switches between the table and the no-game view. The table callbacks
 * read gameAry alone, so each change to it has to be followed by a reload. game_type picks both
 * the title and the request, so it must be set before the view loads.
 */
#include "rebate/BTCanApplyGameVC.h"

#include "api/facades/RebateApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyModel.h"
#include "rebate/BTApplyGameCell.h"
#include "rebate/RebateListBar.h"

UI_REGISTER_CLASS(BTCanApplyGameVC)

namespace {

const char* const canApplyCellId = "gameCell";
constexpr double canApplyBarHeight = 100;

}

void BTCanApplyGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::home(game_type == 1 ? 55 : game_type == 2 ? 56 : 57)));
    gameAry.clear();
    initSubview();
    startTicker();
    // The handler receives the base type, so the cast holds only while the object passed in is a
    // BTCanApplyGameVC.
    observe("applyRebateSuccess", [](RebateGameListVC& self) { static_cast<BTCanApplyGameVC&>(self).applyRebateSuccess(); });
    // Comes last because applyReply uses gameTable, which initSubview creates.
    getGame();
}

void BTCanApplyGameVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    auto bar = DetailViews::box(view().get(), { 0, top, width, canApplyBarHeight }, 0xF2F2F2);
    // Three buttons and four gaps of 5 fill the width: at 320 each button is 100 wide, and they
    // start at 5, 110 and 215.
    const double buttonWidth = (width - 20) / 3;
    double x = 5;
    for (std::int64_t tag : { RebateListBar::helpTag, RebateListBar::questionTag, RebateListBar::recordTag }) {
        auto button = createBtn(Fnd::Str(DetailTexts::home(RebateListBar::labelOfTag(tag))), RebateListBar::pictureOfTag(tag));
        button->setFrame(Gfx::Rect { x, 10, buttonWidth, 80 });
        // createBtn has already wired the button by now, so wireBarButton runs before the tag is
        // set.
        button->setTag(tag);
        bar->addSubview(button);
        x += buttonWidth + 5;
    }

    // The table starts at top + 100 and gives up the same amount in height, so it ends at the
    // bottom of the screen.
    makeGameTable(Gfx::Rect { 0, bar->frame().maxY(), width, UI::Screen::main().height() - canApplyBarHeight - top });
    gameTable->setRowHeight(100);
}

std::shared_ptr<UI::Button> BTCanApplyGameVC::createBtn(const Fnd::Str& title, const char* image)
{
    const double buttonWidth = (UI::Screen::main().width() - 20) / 3;
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    button->setFrame(Gfx::Rect { 0, 0, buttonWidth, 80 });
    button->setBackgroundImage(UI::Image::named("qoa_rebate_btnbg"));
    // Half the button's width less 35 centres the 70-wide picture; the title below takes the same
    // left edge and width.
    auto picture = DetailViews::picture(button.get(), { buttonWidth / 2 - 35, 5, 70, 49 }, UI::Image::named(image));
    DetailViews::label(button.get(), { picture->frame().minX(), picture->frame().maxY() + 3, 70, 12 }, title, Gfx::Font::system(13), 0x999999,
        Gfx::TextAlignment::Center);
    wireBarButton(button);
    return button;
}

void BTCanApplyGameVC::addNoGameView()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44 + canApplyBarHeight;
    // Covers the same area as the table, leaving the bar's buttons within reach when there are no
    // games.
    noGameView = RebateListBar::noGameView(Gfx::Rect { 0, top, width, UI::Screen::main().height() - top }, { 42, 57, 21, 18 });
    view()->addSubview(noGameView);
}

void BTCanApplyGameVC::getGame()
{
    // The reply may arrive after the screen has gone; the weak pointer lets it be dropped instead
    // of keeping the controller alive.
    std::weak_ptr<BTCanApplyGameVC> weak = sharedAs<BTCanApplyGameVC>();
    RebateApi::getCanApplyPrzieGame(
        game_type,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyReply(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void BTCanApplyGameVC::applyReply(const Fnd::Json& reply)
{
    // The type is tested before the text is read, so a missing or non-text state counts as a
    // refusal. A refusal shows the server's message and returns before gameAry is cleared, so the
    // list on screen stays.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    gameAry.clear();
    const Fnd::Json& data = reply["data"];
    // The type of data decides, not its length: an empty array still shows the table, with no
    // rows, and anything but an array brings up the no-game view, which is created on first need.
    if (data.isArray()) {
        if (noGameView)
            noGameView->setHidden(true);
        gameTable->setHidden(false);
        for (const auto& game : data.items())
            gameAry.push_back(ApplyModel::modelWithDict(game));
    } else {
        if (!noGameView)
            addNoGameView();
        noGameView->setHidden(false);
        gameTable->setHidden(true);
    }
    // Runs in both cases, so that a hidden table also drops its old rows and agrees with the
    // cleared gameAry.
    gameTable->reloadData();
}

std::int64_t BTCanApplyGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::shared_ptr<UI::TableViewCell> BTCanApplyGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // The cast gives null both when no cell is waiting for reuse and when the type differs; either
    // way a new one is made.
    auto cell = std::dynamic_pointer_cast<BTApplyGameCell>(table.dequeueReusableCellWithIdentifier(canApplyCellId));
    if (!cell) {
        cell = BTApplyGameCell::initWithReuseIdentifier(canApplyCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside gameAry still gets a cell, but without a new model.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        cell->setApplyModel(gameAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void BTCanApplyGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= gameAry.size())
        return;
    openForm(gameAry[static_cast<std::size_t>(indexPath.row)]);
}
