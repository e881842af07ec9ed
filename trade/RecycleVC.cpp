/*
 * Lists the sub-accounts a user can recycle, grouped by game, and drives the recycling of one.
 * getRecycleList sends the game filter chosedGameid, and applyList splits the reply into accAry,
 * whose groups are the table's sections, and dataAry, the games offered by the picker. Choosing a
 * game or pulling to refresh sets the filter and then reloads. Tapping a row opens a
 * RecycleTipView, whose callback leads to recycle, and success loads the list again. The table
 * methods read accAry through groupAt and modelAt, which check the indices.
 */
#include "trade/RecycleVC.h"

#include "screenparts/session/UserHelper.h"
#include "account/bind/BindMobVC.h"
#include "screenparts/session/RegistrationTexts.h"
#include "api/facades/RecycleApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "trade/RecycleCell.h"
#include "trade/RecycleModel.h"
#include "trade/RecycleRecordVC.h"
#include "trade/RecycleReplyLog.h"
#include "trade/RecycleTipView.h"

#include <algorithm>

namespace {

// initSubview gives each entry its own measured label and sizes the box to fit, so rules can be
// added or lengthened here alone.
const char* const recycleRules[] = {
    "1、小号回收可获得实际充值3%的收益",
    "2、回收获得的收益仅可用于游戏充值或赎回",
    "3、回收后72小时内可赎回，逾期不可赎回",
    "4、转移中心出售，收益更高。",
};

// A 10 × 10 blue dot and a bold heading beside it.
void recycleAddHeading(UI::View& header, double dotY, const Gfx::Rect& titleFrame, const char* title)
{
    // Callers pass a dotY 20 below the top of the 50-high title. For the first heading the dot
    // spans 20 to 30 and the title 0 to 50, so both are centred on 25.
    auto dot = UI::View::make({ 15, dotY, 10, 10 });
    dot->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    dot->layer().setCornerRadius(5);
    header.addSubview(dot);
    auto label = UI::Label::make(titleFrame);
    label->setFont(Gfx::Font::boldSystem(15));
    label->setTextColor(ToolClass::colorWithHex(0x232323));
    label->setText(Fnd::Str(title));
    header.addSubview(label);
}

}

void RecycleVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str("小号回收"));
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Set before the first getRecycleList, which sends it as the filter.
    chosedGameid = Fnd::Str("");
    // The views must exist before the request, since applyList uses the foot view that is made
    // here.
    initSubview();
    getRecycleList();
}

void RecycleVC::initSubview()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<RecycleVC> weak = sharedAs<RecycleVC>();

    auto recordBtn = UI::Button::make({ 0, 0, 75, 25 });
    recordBtn->setTitle(Fnd::Str("回收记录"));
    recordBtn->titleLabel()->setFont(Gfx::Font::system(13));
    recordBtn->setTitleColor(ToolClass::colorWithHex(0x999999));
    recordBtn->layer().setCornerRadius(12.5);
    recordBtn->layer().setBorderWidth(1);
    recordBtn->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    recordBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_record();
        },
        UI::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(recordBtn));

    // The rules.
    auto& header = *tableHeader();
    header.setBackgroundColor(Gfx::Color::clear());
    recycleAddHeading(header, 20, { 39, 0, 200, 50 }, "回收流程");
    // The height is 0 until the rules have been measured; the frame is set again after the loop.
    auto box = UI::View::make({ 15, 50, W - 30, 0 });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(5);
    header.addSubview(box);
    // The height follows the width at 185 to 861. The box is W - 30 wide and the picture keeps 29
    // free on each side, hence W - 88; at W = 375 that is 287 wide and about 61.7 high.
    const double pictureHeight = (W - 88) * 185 / 861;
    auto picture = UI::ImageView::make({ 29, 19, W - 88, pictureHeight });
    picture->setImage(UI::Image::named("qj_task_hs"));
    box->addSubview(picture);
    const Gfx::Font ruleFont = Gfx::Font::system(13);
    double y = 19 + pictureHeight + 28;
    for (const char* rule : recycleRules) {
        // The font and the width must be those of the label below, or a wrapped rule would get the
        // wrong height. W - 74 leaves 22 on each side of the box.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(rule), ruleFont, W - 74, 0, 0).height;
        auto label = UI::Label::make({ 22, y, W - 74, height });
        label->setFont(ruleFont);
        label->setTextColor(ToolClass::colorWithHex(0x333333));
        label->setNumberOfLines(0);
        label->setText(Fnd::Str(rule));
        box->addSubview(label);
        y += height + 3;
    }
    // Takes back the gap of 3 after the last rule and adds a bottom margin of 15. At W = 375, with
    // four rules 16 high, y ends near 184.7 and h is about 196.7.
    const double h = y - 3 + 15;
    box->setFrame({ 15, 50, W - 30, h });
    const double boxBottom = 50 + h;

    // "我的小号" and the game picker.
    recycleAddHeading(header, boxBottom + 30, { 39, boxBottom + 10, 100, 50 }, "我的小号");
    // Ends 15 from the screen's right edge, and its middle, boxBottom + 35, is also that of the
    // heading beside it.
    pickBtn = UI::Button::make({ W - 200, boxBottom + 18, 185, 34 });
    pickBtn->layer().setCornerRadius(17);
    pickBtn->layer().setBorderWidth(1);
    pickBtn->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
    auto icon = UI::ImageView::make({ 13, 12, 14, 10 });
    icon->setImage(UI::Image::named("qj_task_yx"));
    pickBtn->addSubview(icon);
    // The label runs from 35 to 155, where the arrow begins, so a long game name does not run
    // under the arrow.
    gameLab = UI::Label::make({ 35, 0, 120, 34 });
    gameLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    gameLab->setFont(Gfx::Font::system(13));
    gameLab->setText(Fnd::Str("选择游戏"));
    pickBtn->addSubview(gameLab);
    auto arrow = UI::ImageView::make({ 155, 6, 22, 22 });
    arrow->setImage(UI::Image::named("qj_task_arr"));
    pickBtn->addSubview(arrow);
    pickBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->pickGame();
        },
        UI::ControlEventTouchUpInside);
    header.addSubview(pickBtn);
    // The heading row ends at boxBottom + 60, which is h + 110, so the header has 10 to spare
    // above the first group.
    header.setFrame({ 0, 0, W, h + 120 });

    auto& table = tableView();
    view()->addSubview(table);
    table->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    table->setDataSource(weak);
    table->setDelegate(weak);
    table->setTableHeaderView(tableHeader());
    // Pulling to refresh also drops the chosen game. The filter and the button's text change
    // together, and before getRecycleList, which reads the filter. The indicator ends at once
    // without waiting for the reply.
    table->setRefreshHeader(UI::RefreshHeader::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->chosedGameid = Fnd::Str("");
        self->gameLab->setText(Fnd::Str("选择游戏"));
        self->getRecycleList();
        self->tableView()->refreshHeader()->endRefreshing();
    }));

    // The empty state: the picture centred in a white panel.
    const double footHeight = W * 260 / 720 + 20;
    auto foot = UI::View::make({ 0, 0, W, footHeight });
    auto panel = UI::View::make({ 15, 0, W - 30, footHeight });
    panel->setBackgroundColor(Gfx::Color::whiteColor());
    panel->layer().setCornerRadius(5);
    foot->addSubview(panel);
    const double noneHeight = (W - 30) * 270 / 750;
    // Centred in the panel: at W = 375 the foot is about 155.4 high and the picture 124.2, so it
    // starts about 15.6 down.
    auto none = UI::ImageView::make({ 0, (footHeight - noneHeight) / 2, W - 30, noneHeight });
    none->setImage(UI::Image::named("qj_none2"));
    panel->addSubview(none);
    // applyList gives this view to the table as its footer when the reply holds no groups.
    setFootView(foot);
    setNoneImg(none);
}

void RecycleVC::getRecycleList()
{
    std::weak_ptr<RecycleVC> weak = sharedAs<RecycleVC>();
    // The filter is read at the moment of the call, so callers set chosedGameid first. The weak
    // pointers let the screen go away while the request is running.
    RecycleApi::getUserCanRecycleSubAccountList(
        chosedGameid,
        [weak](Fnd::Json&& reply) {
            if (auto self = weak.lock())
                self->applyList(reply);
        },
        [weak](Fnd::Json&&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void RecycleVC::applyList(const Fnd::Json& reply)
{
    RecycleReplyLog::write(reply);
    // Here the base class's row list holds the picker's games, not the table's rows; those come
    // from accAry.
    dataAry().clear();
    if (RegistrationTexts::isOk(reply)) {
        const Fnd::Json& data = reply["data"];
        const Fnd::Json& groups = data["game_xh_list"];
        // Reached only on success, so after a failed reply the groups already shown stay on
        // screen.
        accAry.clear();
        // The groups are copied into accAry because they are references into the reply, while the
        // table asks for its rows long after this call. Without an array the empty state takes the
        // place of the sections.
        if (groups.isArray()) {
            for (const auto& group : groups.items())
                accAry.push_back(group);
            tableView()->setTableFooterView(nullptr);
        } else {
            tableView()->setTableFooterView(footView());
        }
        // A reply without a game list leaves dataAry empty, and pickGame then shows its message
        // instead of the picker.
        if (data["game_list"].isArray()) {
            for (const auto& game : data["game_list"].items())
                dataAry().push_back(ListRow(std::shared_ptr<BaseModel>(GameModel::modelWithDict(game))));
        }
    } else {
        RegistrationTexts::showMsg(reply);
    }
    tableView()->reloadData();
}

void RecycleVC::pickGame()
{
    if (dataAry().empty()) {
        ToolClass::showMessage(Fnd::Str("无可回收小号"));
        return;
    }
    addPickView();
}

void RecycleVC::addPickView()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<RecycleVC> weak = sharedAs<RecycleVC>();
    // Clears away a picker that is still open, so there is at most one at a time.
    removeMask();
    // A clear layer over the whole view that closes the picker when tapped. The list is added
    // after it and so lies above it, which lets the rows get their own taps.
    mask = UI::View::make(view()->bounds());
    mask->setBackgroundColor(Gfx::Color::clear());
    mask->setUserInteractionEnabled(true);
    mask->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->removeMask();
    }));
    view()->addSubview(mask);

    // Under the pick button where it sits now, the table's scrolling included.
    const Gfx::Rect button = pickBtn->convertRectTo(pickBtn->bounds(), view().get());
    // Ends 15 from the right edge, in line with the pick button. The height of 150 shows five rows
    // of 30, and the rest is scrolled: 8 games make the content 240 high.
    mainScroll = UI::ScrollView::make({ W - 191, button.maxY() + 2, 176, 150 });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    mainScroll->setContentSize({ 176, 30.0 * static_cast<double>(dataAry().size()) });
    view()->addSubview(mainScroll);

    const Gfx::Font nameFont = Gfx::Font::system(13);
    for (std::size_t i = 0; i < dataAry().size(); ++i) {
        // A row without a game model is skipped and its slot stays blank. Position and tag both
        // come from i, so the other rows still match their index in dataAry.
        auto game = dataAry()[i].model<GameModel>();
        if (!game)
            continue;
        // btnClick takes the 10000 off again: the third game, i = 2, gets 10002 and comes back as
        // 2.
        const std::int64_t tag = 10000 + static_cast<std::int64_t>(i);
        auto row = UI::Button::make({ 0, 30.0 * static_cast<double>(i), 176, 30 });
        row->setTag(tag);
        row->addAction(
            [weak, tag] {
                if (auto self = weak.lock())
                    self->btnClick(tag);
            },
            UI::ControlEventTouchUpInside);
        const std::string name = DetailTexts::converted(game->gamename);
        // One line as wide as the name, at most 131.
        const double nameWidth = std::min(131.0, Gfx::TextLayout::measure(name, nameFont, { 100000, 30 }).width);
        auto nameLab = UI::Label::make({ 7, 0, nameWidth, 30 });
        nameLab->setFont(nameFont);
        nameLab->setTextColor(ToolClass::colorWithHex(0x999999));
        nameLab->setText(Fnd::Str(name));
        row->addSubview(nameLab);
        // The badge follows the name at a distance of 7. With the widest name it spans 145 to 171,
        // still inside the row's 176, which is what the limit of 131 provides for.
        auto badge = UI::Label::make({ 7 + nameWidth + 7, 8.5, 26, 13 });
        badge->setFont(Gfx::Font::system(11));
        badge->setTextColor(Gfx::Color::whiteColor());
        badge->setTextAlignment(Gfx::TextAlignment::Center);
        badge->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        // Types 1 and 2 have labels of their own, and every other value is shown as "H5".
        badge->setText(Fnd::Str(game->game_type == 1 ? std::string("BT") : game->game_type == 2 ? DetailTexts::home(1) : std::string("H5")));
        row->addSubview(badge);
        mainScroll->addSubview(row);
    }
}

void RecycleVC::btnClick(std::int64_t tag)
{
    const std::int64_t index = tag - 10000;
    // A reply may have replaced dataAry while the picker was open. If just two games are left, a
    // tap on tag 10002 gives index 2 and is ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= dataAry().size())
        return;
    if (auto game = dataAry()[static_cast<std::size_t>(index)].model<GameModel>()) {
        // The filter and the button's text are set together, and before getRecycleList sends the
        // filter.
        chosedGameid = game->gameid;
        gameLab->setText(Fnd::Str(DetailTexts::converted(game->gamename)));
    }
    getRecycleList();
    removeMask();
}

void RecycleVC::removeMask()
{
    // Either view may be null, so this can be called with no picker open, as addPickView does the
    // first time.
    if (mask)
        mask->removeFromSuperview();
    if (mainScroll)
        mainScroll->removeFromSuperview();
    // Resetting both pointers releases the views and lets the next call do nothing.
    mask = nullptr;
    mainScroll = nullptr;
}

void RecycleVC::to_record()
{
    // Without a navigation controller there is nowhere to push the records, and the tap has no
    // effect.
    if (auto navigation = navigationController())
        navigation->pushViewController(RecycleRecordVC::make(), true);
}

void RecycleVC::recycle(const Fnd::Str& xhUsername, const Fnd::Str& code)
{
    std::weak_ptr<RecycleVC> weak = sharedAs<RecycleVC>();
    RecycleApi::submitRecycleSubAccount(
        xhUsername, code,
        [weak](Fnd::Json&& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // The pop-up has closed by the time the reply comes, so a refusal, such as one for a
            // wrong code, appears as a message here and the list stays unchanged.
            if (!RegistrationTexts::isOk(reply)) {
                RegistrationTexts::showMsg(reply);
                return;
            }
            ToolClass::showMessage(Fnd::Str("回收成功"));
            // The pop-up's note says the proceeds go to the wallet, so the user data is fetched
            // again.
            UserHelper::getUserInfo();
            // The game filter stays.
            self->getRecycleList();
        },
        [](Fnd::Json&&) { }, [](const HTTPError&) { });
}

const Fnd::Json* RecycleVC::groupAt(std::int64_t section) const
{
    if (section < 0 || static_cast<std::size_t>(section) >= accAry.size())
        return nullptr;
    // Points into accAry and is valid only until applyList next clears or refills it. Callers use
    // it at once and must not keep it.
    return &accAry[static_cast<std::size_t>(section)];
}

std::shared_ptr<RecycleModel> RecycleVC::modelAt(const UI::IndexPath& indexPath) const
{
    const Fnd::Json* group = groupAt(indexPath.section);
    if (!group)
        return nullptr;
    const Fnd::Json& list = (*group)["xh_list"];
    // The outcome is null for a group without a list or a row outside it. didSelectRowAtIndexPath
    // checks for that before opening a pop-up.
    if (!list.isArray() || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= list.size())
        return nullptr;
    // accAry keeps the JSON and a model is made from it on each call, so a lasting change to a row
    // has to be made in accAry.
    return RecycleModel::modelWithDict(list[static_cast<std::size_t>(indexPath.row)]);
}

std::optional<std::int64_t> RecycleVC::numberOfSectionsInTableView(UI::TableView&) { return static_cast<std::int64_t>(accAry.size()); }

std::int64_t RecycleVC::numberOfRowsInSection(UI::TableView&, std::int64_t section)
{
    const Fnd::Json* group = groupAt(section);
    // A group without a list still counts as a section: it shows its header and no rows.
    if (!group || !(*group)["xh_list"].isArray())
        return 0;
    return static_cast<std::int64_t>((*group)["xh_list"].size());
}

std::optional<double> RecycleVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return RecycleCell::rowHeight; }

// Must equal the height of the view built in viewForHeaderInSection.
std::optional<double> RecycleVC::heightForHeaderInSection(UI::TableView&, std::int64_t) { return 50; }

// Likewise tied to the 18 in viewForFooterInSection, the gap between two groups.
std::optional<double> RecycleVC::heightForFooterInSection(UI::TableView&, std::int64_t) { return 18; }

std::shared_ptr<UI::View> RecycleVC::viewForHeaderInSection(UI::TableView&, std::int64_t section)
{
    const double W = UI::Screen::main().width();
    auto header = UI::View::make({ 0, 0, W, 50 });
    const Fnd::Json* group = groupAt(section);
    // An unknown section gets a blank header of the usual size.
    if (!group)
        return header;
    auto bar = UI::View::make({ 15, 0, W - 30, 48 });
    bar->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    bar->layer().setCornerRadius(5);
    // Only the upper corners are rounded here; cellForRowAtIndexPath rounds the lower ones on the
    // group's last row, so that the bar and its rows look like one card.
    bar->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    header->addSubview(bar);
    auto icon = UI::ImageView::make({ 10, 9, 30, 30 });
    icon->setImageWithURL(ToolClass::dataChangeString((*group)["gameicon"]), UI::Image::named("bt_place_head"));
    bar->addSubview(icon);
    auto name = UI::Label::make({ 47, 0, W - 160, 48 });
    name->setFont(Gfx::Font::system(16));
    name->setTextColor(Gfx::Color::whiteColor());
    name->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString((*group)["gamename"])))));
    bar->addSubview(name);
    // The label ends 10 short of the bar's right edge, and right alignment keeps the text there
    // whatever its length.
    auto ratio = UI::Label::make({ bar->frame().width() - 160, 0, 150, 48 });
    ratio->setFont(Gfx::Font::system(13));
    ratio->setTextColor(Gfx::Color::whiteColor());
    ratio->setTextAlignment(Gfx::TextAlignment::Right);
    ratio->setText(Fnd::Str(Fnd::format("回收比例：%@", ToolClass::dataChangeString((*group)["recycle_ratio"]))));
    bar->addSubview(ratio);
    return header;
}

std::shared_ptr<UI::View> RecycleVC::viewForFooterInSection(UI::TableView&, std::int64_t)
{
    return UI::View::make({ 0, 0, UI::Screen::main().width(), 18 });
}

std::shared_ptr<UI::TableViewCell> RecycleVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<RecycleCell>(table.dequeueReusableCellWithIdentifier("RecycleCell"));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<RecycleCell>("RecycleCell");
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setRecycelModel(modelAt(indexPath));
    // The last row of a group closes it with two rounded corners.
    const bool last = indexPath.row == numberOfRowsInSection(table, indexPath.section) - 1;
    // In a group of three, row 2 is the last, as 2 == 3 - 1. Both properties are set in either
    // case, because a reused cell may come from another group's last row and would otherwise keep
    // its round corners.
    cell->backView->layer().setCornerRadius(last ? 5 : 0);
    cell->backView->layer().setMaskedCorners(last ? UI::Layer::MinXMaxY | UI::Layer::MaxXMaxY : UI::Layer::AllCorners);
    return cell;
}

void RecycleVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto model = modelAt(indexPath);
    const Fnd::Json* group = groupAt(indexPath.section);
    if (!model || !group)
        return;
    auto navigation = navigationController();
    // The navigation controller's view also takes in the navigation bar, so the pop-up dims the
    // bar as well. Without a controller the screen's own view has to do.
    auto host = navigation ? navigation->view() : view();
    auto tip = RecycleTipView::make(host->bounds(), model, Fnd::Str(ToolClass::dataChangeString((*group)["gamename"])));
    // The pop-up's count-down timer can keep it alive after it closes, so a strong pointer in its
    // callbacks would keep this screen alive as long.
    std::weak_ptr<RecycleVC> weak = sharedAs<RecycleVC>();
    tip->ContainClick = [weak](const Fnd::Str& xhUsername, const Fnd::Str& code) {
        if (auto self = weak.lock())
            self->recycle(xhUsername, code);
    };
    tip->bindClick = [weak] {
        auto self = weak.lock();
        // The controller is looked up when the link is tapped, since the screen may have left its
        // stack by then.
        auto navigation = self ? self->navigationController() : nullptr;
        if (!navigation)
            return;
        auto bind = BindMobVC::make();
        bind->flag = Fnd::Str("1");
        navigation->pushViewController(bind, true);
    };
    // Added once both callbacks are set, so no tap can reach the pop-up without them.
    host->addSubview(tip);
}
