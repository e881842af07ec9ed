/*
 * Shows one game collection as a scrolling list under a banner and description, with a custom bar
 * laid over it. viewDidLoad builds the table, then the bar, and only then requests the data,
 * because applyCollection uses both without checks. The reply goes from getGame to
 * applyCollection, which sizes the description, has updateUI choose the look with or without a
 * banner, and fills gameAry. The table methods then read gameAry to pick a cell class per game and
 * to open the tapped one.
 */
#include "discover/GameCollectVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/lists/BTGameCell.h"
#include "channels/ChannelPageVC.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/NavView.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
#include "platform/foundation/Json.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "screenparts/router/ScreenOpeners.h"

void GameCollectVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    initSubview();
    // Must follow initSubview: the table starts at the top of the screen, and a bar added before
    // it would lie underneath.
    initBarManager();
    getGame();
}

void GameCollectVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated on every appearance, so the system bar is hidden again on return from a page that
    // showed it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void GameCollectVC::initSubview()
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    gameAry.clear();

    // Starts with no height and gets its real one below, once the children are placed. If the
    // banner comes out 158 high, the description block spans 158 to 258 and the header becomes 258
    // high.
    m_headView = UI::View::make(Gfx::Rect { 0, 0, width, 0 });
    topImg = UI::ImageView::make(Gfx::Rect { 0, 0, width, screen.fit(158) });
    topImg->setImage(UI::Image::named("bt_place_horizon"));
    m_headView->addSubview(topImg);

    desView = UI::View::make(Gfx::Rect { 0, topImg->frame().maxY(), width, 100 });
    m_headView->addSubview(desView);
    desLab = UI::Label::make(Gfx::Rect { 20, 10, width - 40, 80 });
    desLab->setFont(Gfx::Font::system(12));
    desLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    // Zero lifts the line limit, so a long description wraps into the height that applyCollection
    // measures for it.
    desLab->setNumberOfLines(0);
    desLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(12), Fnd::Str("")));
    desView->addSubview(desLab);
    m_headView->setFrame({ 0, 0, width, desView->frame().maxY() });

    std::weak_ptr<GameCollectVC> weak = sharedAs<GameCollectVC>();
    // A provisional frame: updateUI sets the final one when a good reply arrives.
    gameTable = UI::TableView::make(Gfx::Rect { 0, 0, width, screen.height() - desView->frame().maxY() });
    gameTable->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    gameTable->setSeparatorInset({ 0, 10, 0, 10 });
    gameTable->setRowHeight(rowHeight);
    gameTable->setDelegate(weak);
    gameTable->setDataSource(weak);
    gameTable->setTableHeaderView(m_headView);
    auto footer = UI::View::make();
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    gameTable->setTableFooterView(footer);
    view()->addSubview(gameTable);
}

void GameCollectVC::initBarManager()
{
    auto& screen = UI::Screen::main();
    double barHeight = screen.statusBarHeight() + 44;
    navView = NavView::make(Gfx::Rect { 0, 0, screen.width(), barHeight });
    // White with zero alpha, so the banner shows through the bar until updateUI decides otherwise.
    navView->setBackgroundColor(Gfx::Color::white(1, 0));
    navView->limitHeight = barHeight;
    navView->shareBtn()->setHidden(true);
    navView->downBtn()->setHidden(true);
    std::weak_ptr<GameCollectVC> weak = sharedAs<GameCollectVC>();
    // The page owns the bar and the bar keeps this handler; a strong capture would form a cycle
    // and the page would never be freed.
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    view()->addSubview(navView);
}

void GameCollectVC::getGame()
{
    std::weak_ptr<GameCollectVC> weak = sharedAs<GameCollectVC>();
    // A reply that comes after the page is gone is dropped, and a transport error leaves the
    // placeholder header and an empty list.
    GameApi::getCollectGame(
        game_list_id,
        [weak](const Fnd::Json& reply) {
            if (auto self = weak.lock())
                self->applyCollection(reply);
        },
        [](const HTTPError&) { });
}

void GameCollectVC::applyCollection(const Fnd::Json& reply)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    const Fnd::Json& data = reply["data"];
    navView->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(data["title"].str())));

    double width = UI::Screen::main().width();
    Fnd::Str description(ZMChineseConvert::languageAutoConvert(data["description"].str()));
    desLab->setText(description);
    // Measured with the label's own font and width; if either differed, the text would be cut off
    // or leave a gap.
    double height = ToolClass::getSpaceLabelHeight(description, Gfx::Font::system(12), width - 40, 0, 2).height;
    // The extra 20 is the label's margin of 10 above and below, so a text 45 high gives a block of
    // 65. This has to precede updateUI, which builds the header from this height.
    desView->setFrame({ 0, topImg->frame().maxY(), width, height + 20 });
    desLab->setFrame({ 20, 10, width - 40, height });

    const Fnd::Json& banner = data["banner_pic"];
    // A banner that is missing, not text or not valid text selects the plain look.
    if (banner.isText() && Fnd::isValidText(banner.str())) {
        updateUI(true);
        topImg->setImageWithURL(banner.text(), UI::Image::named("bt_place_horizon"));
    } else {
        updateUI(false);
    }

    // Loaded once: the list is not emptied first.
    if (data["list"].isArray()) {
        for (const auto& entry : data["list"].items())
            gameAry.push_back(GameModel::modelWithDict(entry));
    }
    gameTable->reloadData();
}

// Switches the whole page between two looks. With a banner, the bar is transparent, its title
// hidden and its arrow white; without one, the bar is opaque white with the title shown, and the
// description block moves up to the top of the header.
void GameCollectVC::updateUI(bool hasBanner)
{
    auto& screen = UI::Screen::main();
    double width = screen.width();
    double barHeight = screen.statusBarHeight() + 44;
    navView->setBackgroundColor(Gfx::Color::white(1, hasBanner ? 0 : 1));
    navView->backImg()->setImage(UI::Image::named(hasBanner ? "bt_back_white" : "bt_back"));
    navView->titleLab()->setHidden(hasBanner);
    topImg->setHidden(!hasBanner);

    Gfx::Rect block = desView->frame();
    // Only the vertical position changes; the height set by applyCollection is kept. For a block
    // 65 high under a banner 158 high, the header becomes 223, or 65 without the banner.
    desView->setFrame({ block.x(), hasBanner ? topImg->frame().maxY() : 0, block.width(), block.height() });
    desView->setBackgroundColor(hasBanner ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0xE8F3FF));
    desLab->setTextColor(ToolClass::colorWithHex(hasBanner ? 0x222222 : 0x288DFF));
    m_headView->setFrame({ 0, 0, width, desView->frame().maxY() });
    // Assigned again after the resize so that the table places its rows below the new header
    // height.
    gameTable->setTableHeaderView(m_headView);
    // Under the transparent bar the table fills the screen. An opaque bar would cover the start of
    // the description, so the table then begins below it: a bar of 64 on a 667 high screen leaves
    // 603.
    if (hasBanner)
        gameTable->setFrame({ 0, 0, width, screen.height() });
    else
        gameTable->setFrame({ 0, barHeight, width, screen.height() - barHeight });
}

std::int64_t GameCollectVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(gameAry.size()); }

std::shared_ptr<UI::TableViewCell> GameCollectVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    std::shared_ptr<GameModel> game;
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < gameAry.size())
        game = gameAry[static_cast<std::size_t>(indexPath.row)];
    // A row out of range leaves game null and counts as type 0. That, like any type other than 1
    // or 2, ends at the H5GameCell fallback.
    int type = game ? game->game_type : 0;
    // Each cell class has its own reuse identifier, so a recycled cell of one class is not taken
    // for another.
    if (type == 1)
        return ChannelPageVC::rowCell<BTGameCell>(table, "gameCell", game);
    if (type == 2)
        return ChannelPageVC::rowCell<ZKGameCell>(table, "MobGameCell", game);
    return ChannelPageVC::rowCell<H5GameCell>(table, "H5GameCell", game);
}

void GameCollectVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    GameDetailOpener::openRow(*this, gameAry, indexPath.row);
}

// The id is stored before the screen is handed back, because viewDidLoad sends the request with it
// straight away.
OPEN_SCREEN_WITH(gameCollect, GameCollectVC, [](const Fnd::Str& gameListId) -> std::shared_ptr<BaseVC> {
    auto screen = GameCollectVC::make();
    screen->game_list_id = gameListId;
    return screen;
})
