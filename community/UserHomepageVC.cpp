/*
 * Lays out a scrolling page of three blocks (profile, tracked games, activity tiles) and fills it
 * from one homepage request. setViewData writes the labels and keeps the counts as integers,
 * because the tap handlers later put them into toasts. It also rebuilds stepAry, which feeds the
 * horizontal collection and ends with a summary item that the cell and the tap handler both rely
 * on. isOwnPage decides whether a tap opens a screen or shows a toast. The user id has to be set
 * before the view loads, since the settings button depends on it.
 */
#include "community/UserHomepageVC.h"

#include "api/facades/TaskApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/LevelView.h"
#include "community/MyCommentVC.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Format.h"
#include "platform/render/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "usercenter/MyTrackVC.h"
#include "usercenter/PersonInfoVC.h"

#include <string>

namespace {

// Reads the stored user afresh on each call, so a login made while the page is open is noticed. 0
// means no user is stored.
std::int32_t homepageUid()
{
    auto user = TempData::getuserdata();
    return user ? user->uid : 0;
}

std::shared_ptr<UI::View> homepageHairline(UI::View& block, double width)
{
    auto line = UI::View::make(Gfx::Rect { 0, 0, width, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    block.addSubview(line);
    return line;
}

// Returns the label because the games block places its collection below the title's frame.
std::shared_ptr<UI::Label> homepageTitle(UI::View& block, const std::string& text)
{
    auto label = UI::Label::make(Gfx::Rect { 15, 20, 200, 16 });
    label->setFont(Gfx::Font::boldSystem(16));
    label->setTextColor(ToolClass::colorWithHex(0x232323));
    label->setText(Fnd::Str(text));
    block.addSubview(label);
    return label;
}

}

void UserHomepageVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(493)));
    stepAry.clear();
    // The views come before the request, because setViewData writes into them without null checks.
    initSubview();
    getHomepageData();
}

// With no id set and no stored user both sides are 0, and the page counts as the user's own.
bool UserHomepageVC::isOwnPage() const { return user_id == homepageUid(); }

void UserHomepageVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<UserHomepageVC> weak = sharedAs<UserHomepageVC>();

    // The test for 0 is needed here because getHomepageData, which replaces 0 with the logged-in
    // user's id, runs only after this method.
    if (user_id == 0 || user_id == homepageUid()) {
        auto settings = UI::Button::make(Gfx::Rect { 0, 0, 24, 24 });
        settings->setImage(UI::Image::named("qj_task_set"));
        settings->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->to_set();
        }, UI::ControlEventTouchUpInside);
        navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(settings));
    }

    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, w, h - top });
    view()->addSubview(mainScroll);

    auto head = UI::View::make(Gfx::Rect { 0, 0, w, 120 });
    mainScroll->addSubview(head);
    headImg = UI::ImageView::make(Gfx::Rect { 15, 20, 80, 80 });
    headImg->layer().setCornerRadius(40);
    headImg->setClipsToBounds(true);
    head->addSubview(headImg);
    nameLab = UI::Label::make(Gfx::Rect { 105, 33, w - 110, 20 });
    nameLab->setFont(Gfx::Font::boldSystem(20));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    head->addSubview(nameLab);
    // A provisional place: the name is still w - 110 wide, so its right edge is at w - 5.
    // setViewData shrinks the name and moves the mark next to it when the VIP level is at least 1.
    vipIcon = UI::ImageView::make(Gfx::Rect { nameLab->frame().maxX() + 3, 33, 20, 20 });
    vipIcon->setImage(UI::Image::named("vipSystem_plus"));
    head->addSubview(vipIcon);
    levelView = LevelView::make(Gfx::Rect { 105, nameLab->frame().maxY() + 11, 56.16, 26 });
    head->addSubview(levelView);
    auto help = UI::Button::make(Gfx::Rect { levelView->frame().maxX() + 10, nameLab->frame().maxY() + 11, 26, 26 });
    help->setImage(UI::Image::named("qj_task_help1"));
    help->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->to_help();
    }, UI::ControlEventTouchUpInside);
    head->addSubview(help);

    // The blocks are stacked by fixed offsets: 0 to 120, 120 to 272, and 272 to 492. Changing one
    // height means moving the blocks below it; the scroll height follows from the last block's
    // frame.
    auto steps = UI::View::make(Gfx::Rect { 0, 120, w, 152 });
    mainScroll->addSubview(steps);
    homepageHairline(*steps, w);
    auto stepTitle = homepageTitle(*steps, DetailTexts::userCenter(499));
    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setItemSize({ 72, 72 });
    layout->setSectionInset({ 0, 10, 0, 10 });
    // Starts at 20 + 16 + 21 = 57 and ends at 129 within the block's 152. The height equals the
    // item height of 72, which leaves a single row to scroll sideways.
    stepView = UI::CollectionView::make(Gfx::Rect { 0, stepTitle->frame().maxY() + 21, w, 72 }, layout);
    stepView->setBackgroundColor(Gfx::Color::whiteColor());
    stepView->setShowsHorizontalScrollIndicator(false);
    // The identifier has to stay the same as the one cellForItemAtIndexPath dequeues with.
    stepView->registerCellClass<UserHomepageCell>("UserHomepageCell");
    stepView->setDataSource(weak);
    stepView->setDelegate(weak);
    steps->addSubview(stepView);

    auto activity = UI::View::make(Gfx::Rect { 0, 272, w, 220 });
    mainScroll->addSubview(activity);
    homepageHairline(*activity, w);
    homepageTitle(*activity, DetailTexts::userCenter(500));
    // Three tiles and four gaps of 15 fill the width. At w = 375 a tile is 105 wide, the tiles
    // start at 15, 135 and 255, and the last ends at 360. createBtn computes the same width
    // itself, so both formulas have to change together.
    const double tile = (w - 60) / 3;
    dpLab = createBtn(*activity, 15, 1, 0, "qj_task_dp1", &UserHomepageVC::to_myComment);
    wdLab = createBtn(*activity, 15 + (tile + 15), 501, 1, "qj_task_wd1", &UserHomepageVC::to_myQuestion);
    zanLab = createBtn(*activity, 15 + 2 * (tile + 15), 495, 1, "qj_task_zan1", &UserHomepageVC::to_zan);
    mainScroll->setContentSize({ w, activity->frame().maxY() });
}

// A tile of the activity block; `table` 0 takes the title from the game-detail texts, 1 from
// the user-centre texts. Answers its count label.
std::shared_ptr<UI::Label> UserHomepageVC::createBtn(UI::View& block, double x, std::size_t title, std::size_t table, const char* image,
    void (UserHomepageVC::*action)())
{
    const double w = (UI::Screen::main().width() - 60) / 3;
    std::weak_ptr<UserHomepageVC> weak = sharedAs<UserHomepageVC>();
    auto button = UI::Button::make(Gfx::Rect { x, 56, w, 160 });
    button->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    button->layer().setCornerRadius(5);
    // The member pointer lets the three tiles share this code while each calls its own method. The
    // weak capture avoids a cycle between the controller and a button in its own view tree.
    button->addTarget(weak, [weak, action] {
        if (auto self = weak.lock())
            ((*self).*action)();
    }, UI::ControlEventTouchUpInside);
    block.addSubview(button);
    auto icon = UI::ImageView::make(Gfx::Rect { (w - 60) / 2, 20, 60, 60 });
    icon->setImage(UI::Image::named(image));
    button->addSubview(icon);
    auto name = UI::Label::make(Gfx::Rect { 0, 90, w, 14 });
    name->setFont(Gfx::Font::boldSystem(14));
    name->setTextColor(ToolClass::colorWithHex(0x232323));
    name->setTextAlignment(Gfx::TextAlignment::Center);
    name->setText(Fnd::Str(table == 0 ? DetailTexts::gameDetail(title) : DetailTexts::userCenter(title)));
    button->addSubview(name);
    auto pill = UI::View::make(Gfx::Rect { 25, 115, w - 50, 25 });
    pill->setBackgroundColor(Gfx::Color::whiteColor());
    pill->layer().setCornerRadius(12.5);
    button->addSubview(pill);
    // Has the pill's frame and is added after it, so the count is drawn centred on the white
    // shape.
    auto count = UI::Label::make(Gfx::Rect { 25, 115, w - 50, 25 });
    count->setTextAlignment(Gfx::TextAlignment::Center);
    count->setFont(Gfx::Font::boldSystem(15));
    count->setTextColor(ToolClass::colorWithHex(0x232323));
    button->addSubview(count);
    return count;
}

void UserHomepageVC::getHomepageData()
{
    // Resolved at request time rather than at load: if nobody is logged in yet, the id stays 0,
    // and the call from loginSuccess tries again with the new user. Once replaced, the id is kept
    // for later requests and for isOwnPage.
    if (user_id == 0)
        user_id = homepageUid();
    std::weak_ptr<UserHomepageVC> weak = sharedAs<UserHomepageVC>();
    // A reply whose state is not the text "ok" shows its message and leaves the page as it was.
    // The second callback asks for login, and HTTP errors are ignored.
    TaskApi::getUserHomepageData(
        user_id,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (reply["state"].isText() && reply["state"].text() == "ok")
                self->setViewData(reply["data"]);
            else
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void UserHomepageVC::setViewData(const Fnd::Json& data)
{
    const Fnd::Json& info = data["community_info"];
    if (info.isObject()) {
        headImg->setImageWithURL(info["user_icon"].text(), UI::Image::named("bt_head_color"));
        nameLab->setText(info["user_nickname"].str());
        levelView->setLevel(info["user_level"].intValue());
        if (info["vip_level"].intValue() < 1) {
            vipIcon->setHidden(true);
        } else {
            vipIcon->setHidden(false);
            // The name is narrowed to its measured width so that the mark can follow it. A
            // measured width of 90 puts the name's right edge at 105 + 90 = 195 and the mark at
            // 198. The name's frame has to be updated first, because the mark's position is read
            // from it.
            const double width = ToolClass::getSpaceLabelHeight(info["user_nickname"], Gfx::Font::boldSystem(20),
                UI::Screen::main().width() / 3, 0.5, 0)
                                     .width;
            Gfx::Rect name = nameLab->frame();
            name.size.width = width;
            nameLab->setFrame(name);
            nameLab->setTextColor(ToolClass::colorWithHex(0xE2A435));
            Gfx::Rect mark = vipIcon->frame();
            mark.origin.x = name.maxX() + 3;
            vipIcon->setFrame(mark);
        }
    }
    const Fnd::Json& stat = data["community_stat"];
    if (stat.isObject()) {
        dpLab->setText(Fnd::Str(stat["comment_verify_count"].description()));
        wdLab->setText(Fnd::Str(stat["answer_verify_count"].description()));
        zanLab->setText(Fnd::Str(stat["be_praised_count"].description()));
        // The integers repeat what the labels show, for the tile handlers, which test them against
        // 0 and format them with %d.
        dpNum = stat["comment_verify_count"].intValue();
        wdNum = stat["answer_verify_count"].intValue();
        zanNum = stat["be_praised_count"].intValue();
    } else {
        dpNum = wdNum = zanNum = 0;
    }
    // Emptied before refilling, as loginSuccess can bring a second reply and the games would
    // otherwise appear twice.
    stepAry.clear();
    const Fnd::Json& tracks = data["game_track_list"];
    if (tracks.isArray())
        for (const auto& game : tracks.items())
            stepAry.push_back(GameModel::modelWithDict(game));
    // The summary model gets no game name, which is how the cell tells it from a game, and carries
    // the total in goods_count. It is added even when there are no tracks and has to stay last:
    // with 3 games the array holds 4 items and row 3 is the summary.
    auto summary = std::make_shared<GameModel>();
    summary->goods_count = data["game_track_count"].intValue();
    playNum = summary->goods_count;
    stepAry.push_back(summary);
    stepView->reloadData();
}

void UserHomepageVC::loginSuccess() { getHomepageData(); }

// A cancelled or failed login leaves the page by popping it, where a successful one loads it
// again.
void UserHomepageVC::loginFail()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

// Shared by the handlers that open a screen; without a navigation controller the tap does nothing.
void UserHomepageVC::push(const std::shared_ptr<UI::ViewController>& screen)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(screen, true);
}

void UserHomepageVC::to_set() { push(PersonInfoVC::make()); }

void UserHomepageVC::to_help()
{
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/integral")));
    push(web);
}

void UserHomepageVC::to_myComment()
{
    // On another user's page the tile opens nothing: it toasts the count between texts 504 and
    // 505, or text 502 when the count is 0.
    if (isOwnPage()) {
        auto comments = MyCommentVC::make();
        comments->setUid(user_id);
        push(comments);
    } else if (dpNum != 0) {
        ToolClass::showMessage(Fnd::Str(Fnd::format("%@%d%@", Fnd::Str(DetailTexts::userCenter(504)), dpNum, Fnd::Str(DetailTexts::userCenter(505)))));
    } else {
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(502)));
    }
}

void UserHomepageVC::to_myQuestion()
{
    if (isOwnPage())
        push(UserAskQuestionVC::make());
    else if (wdNum != 0)
        ToolClass::showMessage(Fnd::Str(Fnd::format("%@%d%@~", Fnd::Str(DetailTexts::userCenter(506)), wdNum, Fnd::Str(DetailTexts::userCenter(361)))));
    else
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(503)));
}

void UserHomepageVC::to_zan()
{
    // Unlike the other two tiles this one does not ask whose page it is; it toasts on the user's
    // own page as well.
    if (zanNum != 0)
        ToolClass::showMessage(Fnd::Str(Fnd::format("%@%d%@", Fnd::Str(DetailTexts::userCenter(495)), zanNum, Fnd::Str(DetailTexts::userCenter(496)))));
    else
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(494)));
}

std::int64_t UserHomepageVC::numberOfItemsInSection(UI::CollectionView&, std::int64_t) { return static_cast<std::int64_t>(stepAry.size()); }

std::shared_ptr<UI::CollectionViewCell> UserHomepageVC::cellForItemAtIndexPath(UI::CollectionView& collection, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<UserHomepageCell>(collection.dequeueReusableCellWithReuseIdentifier("UserHomepageCell", indexPath));
    // The row is checked against stepAry as it is now, and the cast gives null for another cell
    // class; in either case no model is set.
    if (cell && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < stepAry.size())
        cell->setGameModel(stepAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void UserHomepageVC::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= stepAry.size())
        return;
    // On another user's page, tapping a game and tapping the summary give the same toast. A size
    // of at least 2 means one game or more besides the summary; with the summary alone the tap
    // stays silent. The number shown is playNum, the server's total, which need not equal the
    // number of icons.
    if (!isOwnPage()) {
        if (stepAry.size() >= 2)
            ToolClass::showMessage(Fnd::Str(Fnd::format("%@%d%@", Fnd::Str(DetailTexts::userCenter(497)), playNum, Fnd::Str(DetailTexts::userCenter(498)))));
        return;
    }
    // The last row is the summary and opens the whole track list. It has to be caught before the
    // detail screen below, since the summary model is given no game id.
    if (static_cast<std::size_t>(indexPath.row) + 1 == stepAry.size()) {
        auto track = MyTrackVC::make();
        track->setUser_id(user_id);
        push(track);
        return;
    }
    auto detail = BTGameDetailVC::make();
    detail->setGameid(stepAry[static_cast<std::size_t>(indexPath.row)]->gameid);
    push(detail);
}

// The id is set before the screen is returned, and so before its view loads. An id of 0 opens the
// logged-in user's page.
OPEN_SCREEN_WITH(userHomepage, UserHomepageVC, [](std::int32_t userId) -> std::shared_ptr<BaseVC> {
    auto screen = UserHomepageVC::make();
    screen->setUser_id(userId);
    return screen;
})
