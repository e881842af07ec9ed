/*
 * Runs a page that loads one game, the user's points and a list of reward levels, and leads from
 * there to other pages. viewDidLoad() builds the views and then sends the request;
 * moveDetailAnswered() stores the reply in moveGameModel and applyAry, and setViewData() copies it
 * into the header and reloads the table. The same request is sent again after a login. gameid has
 * to be set before the view loads, because the first request uses it.
 */
#include "rebate/MoveGameDetailVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyMoveGameCell.h"
#include "rebate/ApplyMoveVC.h"
#include "rebate/MoveGameModel.h"
#include "rebate/MovePointDetailVC.h"
#include "rebate/TransferTitleBar.h"

void MoveGameDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    applyAry.clear();
    // The views come before the request, because setViewData() writes into them without checking
    // that they exist.
    initSubview();
    getMoveDetail();
}

void MoveGameDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The page draws its own title bar, so the shared navigation bar is hidden while it is on
    // screen; viewWillDisappear() brings it back for the next page.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void MoveGameDetailVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

// The request can end in to_login(), so it is repeated once the user has logged in.
void MoveGameDetailVC::loginSuccess() { getMoveDetail(); }

void MoveGameDetailVC::initSubview()
{
    auto& screen = UI::Screen::main();
    const double W = screen.width();
    const double H = screen.height();
    const double S = screen.statusBarHeight();
    std::weak_ptr<MoveGameDetailVC> weak = sharedAs<MoveGameDetailVC>();
    // Shared by the round button in the header and the wide one at the bottom. The views keep
    // these closures, so they hold the page weakly.
    auto gameDetail = [weak] {
        if (auto self = weak.lock())
            self->to_gameDetail();
    };

    headView = UI::View::make({ 0, 0, W, 210 });
    headView->setBackgroundColor(Gfx::Color::whiteColor());
    headImg = DetailViews::picture(headView.get(), { 20, 20, 80, 80 }, UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, 5);
    // A provisional frame: setViewData() sets the name, the badge and the points label again once
    // their texts can be measured.
    nameLab = DetailViews::label(headView.get(), { 110, 40, 50, 25 }, Fnd::Str(), Gfx::Font::boldSystem(18), 0x232323);
    discounImg = DetailViews::picture(headView.get(), { nameLab->frame().maxX(), 43.5, 45, 18 }, UI::Image::named("qoa_mob_discountBg"));
    discountLab = DetailViews::label(discounImg.get(), { 5, 0, 40, 18 }, Fnd::Str(), Gfx::Font::system(13), 0xFFFFFF, Gfx::TextAlignment::Center);
    genreLab = DetailViews::label(headView.get(), { 110, 75, W - 185, 20 }, Fnd::Str(""), Gfx::Font::system(13), 0x999999);
    detailBtn = DetailViews::button(headView.get(), { W - 75, 32.5, 55, 55 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::search(16)))),
        Gfx::Font::system(15), 0xFFFFFF, gameDetail);
    detailBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    detailBtn->layer().setCornerRadius(27.5);
    DetailViews::box(headView.get(), { 0, 115, W, 5 }, 0xF2F2F2);
    // The whole strip is a button, and the points label and arrow are placed inside it, so their
    // positions are relative to the strip.
    auto pointRow = DetailViews::button(headView.get(), { 0, 125, W, 40 }, Fnd::Str(), Gfx::Font::system(15), 0x288DFF, [weak] {
        if (auto self = weak.lock())
            self->to_pointDetail();
    });
    pointLab = DetailViews::label(pointRow.get(), { 15, 5, 130, 30 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(44) + "：0"))),
        Gfx::Font::system(15), 0x288DFF);
    handImg = DetailViews::picture(pointRow.get(), { pointLab->frame().maxX() + 5, 10, 20, 20 }, UI::Image::named("qoa_move_more"));
    DetailViews::label(headView.get(), { 15, 165, W - 30, 20 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::userCenter(341)))),
        Gfx::Font::system(13), 0x288DFF);
    DetailViews::label(headView.get(), { 15, 185, W - 30, 20 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::userCenter(342)))),
        Gfx::Font::system(13), 0x288DFF);

    // Starts below the status bar and a title bar of 44: with a status bar of 20 and a screen
    // height of 667 the table begins at 64 and is 603 high.
    applyTable = UI::TableView::make({ 0, S + 44, W, H - S - 44 }, UI::TableViewStyle::Plain);
    applyTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    applyTable->setDataSource(weak);
    applyTable->setDelegate(weak);
    applyTable->setTableHeaderView(headView);
    // Blank space that lets the last row scroll clear of the bottom button. The button's top lies
    // 54 above the screen's lower edge, or 88 with a tall status bar, so 68 and 102 both leave 14
    // to spare. Change these numbers together with the button's frame.
    applyTable->setTableFooterView(DetailViews::box(nullptr, { 0, 0, W, S > 20 ? 102.0 : 68.0 }, 0xFFFFFF));
    view()->addSubview(applyTable);

    navView = TransferTitleBar::addTo(*view(), 12, [weak] {
        if (auto self = weak.lock())
            self->back();
    });
    // Added after the table so that it floats above the rows. A status bar taller than 20 moves it
    // up by a further 34.
    auto bottom = DetailViews::button(view().get(), { 35, H - 54 - (S > 20 ? 34.0 : 0.0), W - 70, 40 },
        Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::userCenter(340)))), Gfx::Font::system(15), 0xFFFFFF, gameDetail);
    bottom->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    bottom->layer().setCornerRadius(20);
}

void MoveGameDetailVC::getMoveDetail()
{
    // The page may be closed while the request is under way; the callbacks then find no object and
    // do nothing.
    std::weak_ptr<MoveGameDetailVC> weak = sharedAs<MoveGameDetailVC>();
    GameApi::moveGameDetail(
        gameid,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->moveDetailAnswered(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void MoveGameDetailVC::moveDetailAnswered(const Fnd::Json& reply)
{
    // The type is checked before the text is read. Any state other than "ok" shows the reply's
    // message and leaves the data already on the page untouched.
    if (!reply["state"].isText() || reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        return;
    }
    const Fnd::Json& data = reply["data"];
    moveGameModel = MoveGameModel::modelWithDict(data["gameinfo"]);
    // Cleared so that a repeated request replaces the levels instead of appending them a second
    // time.
    applyAry.clear();
    if (data["transfer_reward_list"].isArray())
        for (const auto& level : data["transfer_reward_list"].items())
            applyAry.push_back(MoveGameModel::modelWithDict(level));
    // Comes last because setViewData() reloads the table, which then reads the finished applyAry.
    setViewData(ToolClass::dataChangeString(data["user_points"]));
}

Gfx::AttributedText MoveGameDetailVC::pointText(const std::string& points)
{
    // The 7 covers the six characters of the caption and the full-width colon, so the number
    // itself keeps the label's colour. It must change if the caption's length does.
    return ToolClass::labelColor(Fnd::Str(DetailTexts::home(44) + "：" + points), ToolClass::colorWithHex(0x999999), 7, 0);
}

void MoveGameDetailVC::setViewData(const std::string& points)
{
    const double W = UI::Screen::main().width();
    if (moveGameModel) {
        const MoveGameModel& game = *moveGameModel;
        headImg->setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
        const std::string name = DetailTexts::converted(game.gamename);
        navView->titleLab->setText(Fnd::Str(name));
        nameLab->setText(Fnd::Str(name));
        // The badge follows the name, so the name is measured first, with W - 230 as the limit. A
        // name 90 wide ends at 200 and puts the badge at 205.
        const double nameWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(name), Gfx::Font::boldSystem(18), W - 230, 0, 0).width;
        nameLab->setFrame({ 110, 30, nameWidth, 25 });
        discounImg->setFrame({ nameLab->frame().maxX() + 5, 33.5, 45, 18 });
        if (game.game_type == 1 || game.discount.isNil()) {
            discounImg->setHidden(true);
        } else {
            // Shown again explicitly, since this method can run more than once and an earlier pass
            // may have hidden the badge.
            discounImg->setHidden(false);
            const Fnd::Str text(game.discount.utf8() + "折");
            discountLab->setAttributedText(
                ToolClass::labelFont(text, Gfx::Font::system(10), 1, static_cast<std::int32_t>(Fnd::Text16::length(text.utf8()) - 1)));
        }
        genreLab->setText(Fnd::Str(DetailTexts::converted(game.genre_str)));
    }
    // Outside the model check, so the points are updated even when the reply gave no game.
    const Gfx::AttributedText text = pointText(points);
    pointLab->setAttributedText(text);
    const double width = ToolClass::getSpaceLabelHeight(Fnd::Json(DetailTexts::home(44) + "：" + points), Gfx::Font::boldSystem(15), W - 30, 0, 0).width;
    pointLab->setFrame({ 15, 5, width, 30 });
    // Placed after the label has its new width: a text 130 wide ends at 145, which puts the arrow
    // at 150.
    handImg->setFrame({ pointLab->frame().maxX() + 5, 10, 20, 20 });
    applyTable->reloadData();
}

void MoveGameDetailVC::to_gameDetail()
{
    auto detail = BTGameDetailVC::make();
    if (moveGameModel)
        detail->setGameid(moveGameModel->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void MoveGameDetailVC::to_pointDetail()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(MovePointDetailVC::make(), true);
}

std::int64_t MoveGameDetailVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(applyAry.size()); }

std::optional<double> MoveGameDetailVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= applyAry.size())
        return 105.0;
    // The height depends on the level's content, so the cell class works it out from the same
    // model that the cell will show. The 105 above is only a fallback for a row outside the list.
    return ApplyMoveGameCell::rowHeight(*applyAry[row]);
}

std::shared_ptr<UI::TableViewCell> MoveGameDetailVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ApplyMoveGameCell>(table.dequeueReusableCellWithIdentifier("ApplyMoveGameCell"));
    if (!cell) {
        cell = ApplyMoveGameCell::initWithReuseIdentifier("ApplyMoveGameCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The sign is tested on the original row, since the cast above turns a negative one into a
    // huge number.
    if (indexPath.row >= 0 && row < applyAry.size())
        cell->setMoveGameModel(applyAry[row]);
    return cell;
}

void MoveGameDetailVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the checks so that the highlight goes away on each path, including the early
    // returns.
    table.deselectRowAtIndexPath(indexPath, true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= applyAry.size())
        return;
    // Checked at the tap, using the value from the last reply; the form is created only for a
    // level that passes.
    if (applyAry[row]->rewark_able != 1) {
        ToolClass::showMessage(Fnd::Str(DetailTexts::converted(Fnd::Str("暂未达到申请条件"))));
        return;
    }
    auto form = ApplyMoveVC::make();
    // Set before the push, so the form knows its level by the time its view loads.
    form->setIndex_id(applyAry[row]->index_id);
    if (auto navigation = navigationController())
        navigation->pushViewController(form, true);
}
