/*
 * Shows a timed list of discounted games. viewDidLoad sends the one request; its reply passes
 * through applyReply, which stores the banner, end time and games, to setGameArray, which builds
 * the views and starts the timer. From then on the table reads gameAry and timerRun rewrites the
 * count-down from m_endTime. The list id must be set before the view loads, as the opener at the
 * end does.
 */
#include "discover/GameCollectDiscountZoneVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/LimitTimeText.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
#include "discover/GameCollectDiscountZoneCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "screenparts/router/ScreenOpeners.h"

#include <string>

void GameCollectDiscountZoneVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("限时折扣")));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    gameAry.clear();
    getGame();
}

void GameCollectDiscountZoneVC::dealloc()
{
    // The timer exists only once a list with games has arrived. Invalidating it stops it now and
    // not at its next tick, when the lost weak reference would do so.
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    BaseVC::dealloc();
}

void GameCollectDiscountZoneVC::getGame()
{
    // The reply may come after the page was closed; the weak reference lets the page go meanwhile
    // and drops the late answer.
    std::weak_ptr<GameCollectDiscountZoneVC> weak = sharedAs<GameCollectDiscountZoneVC>();
    GameApi::getExtendGameList(
        game_list_id,
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applyReply(reply);
        },
        [](const HTTPError&) { });
}

void GameCollectDiscountZoneVC::applyReply(const Fnd::Json& reply)
{
    // A "state" that is missing or not text counts as a failure, the same as any word but "ok",
    // and leaves the page unbuilt.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(reply["msg"].str())));
        return;
    }
    const Fnd::Json& data = reply["data"];
    banner_pic_str = Fnd::Str(ToolClass::dataChangeString(data["pic_url"]));
    // The value goes through text first, so the end time is read the same way whether it was sent
    // as a number or as a string. It has to be stored before setGameArray, which runs the first
    // tick.
    m_endTime = Fnd::Json(ToolClass::dataChangeString(data["extend_endtime"])).int64Value();
    if (data["list"].isArray()) {
        for (const auto& item : data["list"].items())
            gameAry.push_back(GameModel::modelWithDict(item));
    }
    setGameArray();
}

// gameTable doubles as the mark that the page exists: building again would stack a second set of
// views and start another timer.
void GameCollectDiscountZoneVC::setGameArray()
{
    // The page is built once, from the first list with games.
    if (gameAry.empty() || gameTable)
        return;
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    std::weak_ptr<GameCollectDiscountZoneVC> weak = sharedAs<GameCollectDiscountZoneVC>();

    desView = UI::View::make({ 0, screen.statusBarHeight() + 44, W, fit(154) });
    desView->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    view()->addSubview(desView);
    topImg = UI::ImageView::make({ 0, 0, W, fit(154) });
    topImg->setImageWithURL(banner_pic_str.utf8(), UI::Image::named("bt_place_horizon"));
    desView->addSubview(topImg);

    // The label lies inside the banner picture with a clear background, so the count-down appears
    // on the artwork. Its "0" stays when the reply brought no usable end time.
    m_commendLimitedTime_1 = UI::Label::make({ fit(168), fit(108), fit(120), fit(26) });
    m_commendLimitedTime_1->setFont(Gfx::Font::boldSystem(16));
    m_commendLimitedTime_1->setTextColor(Gfx::Color::whiteColor());
    m_commendLimitedTime_1->setBackgroundColor(Gfx::Color::clear());
    m_commendLimitedTime_1->setTextAlignment(Gfx::TextAlignment::Center);
    m_commendLimitedTime_1->setText("0");
    topImg->addSubview(m_commendLimitedTime_1);

    // The list takes what the banner leaves: with a 20-point status bar and a 154-point banner it
    // starts at 218, so a 667-point screen gives it 449.
    const double listTop = desView->frame().maxY();
    auto listView = UI::View::make({ 0, listTop, W, screen.height() - listTop });
    listView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(listView);

    gameTable = UI::TableView::make({ 0, 0, W, listView->frame().height() }, UI::TableViewStyle::Plain);
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setRowHeight(rowHeight);
    auto footer = UI::View::make();
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setTableFooterView(footer);
    gameTable->setDataSource(weak);
    gameTable->setDelegate(weak);
    listView->addSubview(gameTable);

    // A repeating timer first fires after its interval, so this direct call spares the user a
    // second of "0".
    timerRun();
    m_timer = Fnd::Timer::make(1, true, [weak](Fnd::Timer& timer) {
        if (auto self = weak.lock())
            self->timerRun();
        else
            timer.invalidate();
    });
    // The common modes keep the count-down running while the user drags the table; in the default
    // mode alone it would pause.
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
}

void GameCollectDiscountZoneVC::timerRun()
{
    // End times under 1000 count as not set, and the label is then left alone.
    if (m_endTime < 1000 || !m_commendLimitedTime_1)
        return;
    const std::int64_t rest = m_endTime - ToolClass::getCurrentTime();
    // With 60 left the text comes from LimitTimeText; at exactly 0 the offer already counts as
    // expired.
    m_commendLimitedTime_1->setText(rest <= 0 ? std::string("已过期") : LimitTimeText::remaining(rest));
}

std::int64_t GameCollectDiscountZoneVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(gameAry.size());
}

std::shared_ptr<UI::TableViewCell> GameCollectDiscountZoneVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameCollectDiscountZoneCell>(table.dequeueReusableCellWithIdentifier("GameCollectDiscountZoneCell"));
    if (!cell) {
        cell = GameCollectDiscountZoneCell::initWithReuseIdentifier("GameCollectDiscountZoneCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list returns the cell without a new game, so a reused cell keeps its
    // former content.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        cell->setGameModel(gameAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void GameCollectDiscountZoneVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Deselecting first means the row is not left marked when the user comes back from the detail
    // page.
    table.deselectRowAtIndexPath(indexPath, true);
    GameDetailOpener::openRow(*this, gameAry, indexPath.row);
}

OPEN_SCREEN_WITH(gameCollectDiscountZone, GameCollectDiscountZoneVC, [](const Fnd::Str& gameListId) -> std::shared_ptr<BaseVC> {
    auto screen = GameCollectDiscountZoneVC::make();
    // viewDidLoad requests the list at once, so the id is set here, before the caller gets the
    // screen to show.
    screen->game_list_id = gameListId;
    return screen;
})
