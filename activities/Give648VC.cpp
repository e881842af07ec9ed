/*
 * Loads the first page of a game list and draws it as rows of fixed height inside a scroll view.
 * Loading the view creates the scroll view, then getGames stores the reply in gameAry and
 * showGames lays out one row per entry. A reply whose state is not the text "ok" changes nothing
 * on the page, and a failed request is only logged.
 */
#include "activities/Give648VC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

// Missing or non-text values become an empty string, so a game with incomplete data still gets its
// row.
std::string giveText(const Fnd::Json& value) { return value.isText() ? value.text() : std::string(); }

}

void Give648VC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("送648"));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    const double top = UI::Screen::main().statusBarHeight() + 44;
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, UI::Screen::main().width(), UI::Screen::main().height() - top });
    view()->addSubview(mainScroll);
    getGames();
}

void Give648VC::getGames()
{
    std::weak_ptr<Give648VC> weak = sharedAs<Give648VC>();
    GameApi::getHd648(
        1,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self || giveText(reply["state"]) != "ok")
                return;
            // Anything but an array is replaced by an empty one, which gives showGames a list it
            // can walk.
            self->gameAry = reply["data"].isArray() ? reply["data"] : Fnd::Json::array();
            self->showGames();
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void Give648VC::showGames()
{
    const double W = UI::Screen::main().width();
    // y is the top of the next row. Each row takes 80 points, with the icon from 10 to 70 and the
    // divider at 79.5; after three games y is 240, which becomes the content height.
    double y = 0;
    for (const auto& game : gameAry.items()) {
        auto icon = DetailViews::picture(mainScroll.get(), { 15, y + 10, 60, 60 }, nullptr);
        icon->setImageWithURL(giveText(game["gameicon"]));
        DetailViews::round(*icon, 10);
        DetailViews::label(mainScroll.get(), { 85, y + 15, W - 100, 20 }, Fnd::Str(giveText(game["gamename"])), Gfx::Font::boldSystem(15), 0x333333);
        DetailViews::label(mainScroll.get(), { 85, y + 42, W - 100, 18 }, Fnd::Str(giveText(game["intro"])), Gfx::Font::system(13), 0xFF6600);
        DetailViews::box(mainScroll.get(), { 0, y + 79.5, W, 0.5 }, 0xEEEEEE);
        y += 80;
    }
    mainScroll->setContentSize({ W, y });
}
