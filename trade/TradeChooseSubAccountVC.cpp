/*
 * Lets the user tick one sub-account of a game and hand it to the opener. Loading the view builds
 * the controls and then requests the list; the reply fills accAry, from which the table draws its
 * rows. A tap changes chosedAccount, and the row ticks and the confirm button are brought in line
 * with it. The game fields are read while the view loads, so they have to be set before that;
 * gameid is read again when loginSuccess repeats the request.
 */
#include "trade/TradeChooseSubAccountVC.h"

#include "api/facades/TradeApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseSubAccountCell.h"

UI_REGISTER_CLASS(TradeChooseSubAccountVC)

namespace {

const char* const subAccountCellId = "TradeChooseGameCell";

// Compares by xh_username, not by pointer, so a choice still matches when the list holds another
// object for the same sub-account. A null on either side is no match, which leaves the rows
// unticked while nothing is chosen.
bool sameSubAccount(const std::shared_ptr<AccountModel>& a, const std::shared_ptr<AccountModel>& b)
{
    return a && b && a->xh_username == b->xh_username;
}

}

void TradeChooseSubAccountVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("选择小号")));
    accAry.clear();
    initSubview();
    // The reply handler writes to accTable, so initSubview has to come first.
    getUserChargedGameSubAccountList();
}

void TradeChooseSubAccountVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void TradeChooseSubAccountVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double statusBar = UI::Screen::main().statusBarHeight();
    const double top = statusBar + 44;
    // A status bar taller than 20 is taken to mean that 34 points must stay free at the bottom.
    const double bottom = statusBar > 20 ? 34 : 0;
    std::weak_ptr<TradeChooseSubAccountVC> weak = sharedAs<TradeChooseSubAccountVC>();

    m_headerView = DetailViews::box(view().get(), { 0, top, width, 160 }, 0xFFFFFF);
    auto notice = DetailViews::box(m_headerView.get(), { 0, 0, width, 50 }, 0xE8F3FF);
    auto noticeText = DetailViews::label(notice.get(), { 15, 0, width - 30, 50 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("注意事项：提交出售后，该小号将会进行冻结，无法登陆。小号卖出后，该小号其他区服的角色将一并售出。")),
        Gfx::Font::system(12), 0x288DFF);
    noticeText->setNumberOfLines(0);
    m_gameIcon = DetailViews::picture(m_headerView.get(), { 15, 70, 40, 40 }, UI::Image::named("bt_place_head"));
    DetailViews::round(*m_gameIcon, 12);
    m_gameIcon->setImageWithURL(gameicon.utf8(), UI::Image::named("bt_place_head"));
    m_gameName = DetailViews::label(m_headerView.get(), { 65, 75, width - 100, 30 }, Fnd::Str(ZMChineseConvert::languageAutoConvert(gamename)),
        Gfx::Font::boldSystem(16), 0x232323);
    auto band = DetailViews::box(m_headerView.get(), { 0, 130, width, 30 }, 0xF2F2F2);
    DetailViews::label(band.get(), { 15, 0, 100, 30 }, Fnd::Str(ZMChineseConvert::languageAutoConvert("选择小号")), Gfx::Font::system(13), 0x333333);

    accTable = UI::TableView::make(Gfx::Rect { 15, top + 160, width - 15, height - 160 - top - bottom }, UI::TableViewStyle::Plain);
    accTable->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    accTable->setSeparatorInset({ 0, 0, 0, 15 });
    accTable->setRowHeight(50);
    accTable->setTableFooterView(UI::View::make());
    accTable->setDataSource(weak);
    accTable->setDelegate(weak);
    view()->addSubview(accTable);

    // The inset is added to the bar's height, so the grey reaches the screen's lower edge while
    // the button stays clear of it. With a height of 812 and an inset of 34, the bar runs from 698
    // to 812 and the button from 718 to 758.
    auto bar = DetailViews::box(view().get(), { 0, height - 80 - bottom, width, 80 + bottom }, 0xF2F2F2);
    m_containBtn = DetailViews::button(bar.get(), { 38, 20, width - 76, 40 },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("请阅读注意事项，并确认出售")), Gfx::Font::system(18), 0xFFFFFF, [weak] {
            // The lock keeps the screen alive through the call, even if the opener's handler
            // closes it.
            if (auto self = weak.lock())
                self->containSellAccount();
        });
    m_containBtn->layer().setCornerRadius(20);
    setConfirmActive(chosedAccount != nullptr);
}

void TradeChooseSubAccountVC::setConfirmActive(bool active)
{
    m_containBtn->setBackgroundColor(ToolClass::colorWithHex(active ? 0x288DFF : 0xC1C1C1));
    m_containBtn->setUserInteractionEnabled(active);
}

void TradeChooseSubAccountVC::getUserChargedGameSubAccountList()
{
    std::weak_ptr<TradeChooseSubAccountVC> weak = sharedAs<TradeChooseSubAccountVC>();
    TradeApi::getUserChargedGameSubAccountList(gameid,
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Fnd::Json& state = reply["state"];
            if (state.isText() && state.text() == "ok") {
                const Fnd::Json& data = reply["data"];
                if (data.isArray()) {
                    for (const auto& account : data.items())
                        self->accAry.push_back(AccountModel::modelWithDict(account));
                } else {
                    // The screen's own empty picture, as wide as the table.
                    const double width = UI::Screen::main().width() - 15;
                    // Keeps the proportion 750 to 271: a table 360 wide gets a picture about 130
                    // high, in a footer 20 higher.
                    const double pictureHeight = width * 271 / 750;
                    auto empty = UI::View::make(Gfx::Rect { 0, 0, width, pictureHeight + 20 });
                    DetailViews::picture(empty.get(), { 0, 20, width, pictureHeight }, UI::Image::named("qj_none2"));
                    self->accTable->setTableFooterView(empty);
                }
            } else {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
            }
            self->accTable->reloadData();
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void TradeChooseSubAccountVC::loginSuccess() { getUserChargedGameSubAccountList(); }

void TradeChooseSubAccountVC::containSellAccount()
{
    // The method is public, so it checks for a choice itself rather than rely on the disabled
    // button.
    if (!chosedAccount)
        return;
    // Runs before the navigation controller is looked up, so the check below sees any change the
    // handler made to the stack.
    if (chooseSubAccountClikc)
        chooseSubAccountClikc(chosedAccount);
    // Only while this screen is on top: the game chooser's hand-back may have closed it.
    auto navigation = navigationController();
    if (navigation && navigation->topViewController() == sharedAs<UI::ViewController>())
        navigation->popViewController(true);
}

std::int64_t TradeChooseSubAccountVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(accAry.size()); }

std::shared_ptr<UI::TableViewCell> TradeChooseSubAccountVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TradeChooseSubAccountCell>(table.dequeueReusableCellWithIdentifier(subAccountCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<TradeChooseSubAccountCell>(subAccountCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(accAry.size()))
        return cell;
    const auto& account = accAry[static_cast<std::size_t>(indexPath.row)];
    cell->setAccountModel(account);
    // Needed whenever a row is filled, since a reused cell still shows the tick of its former
    // account.
    cell->setTicked(sameSubAccount(account, chosedAccount));
    return cell;
}

// Toggles: tapping A, then B, then B again leaves chosedAccount at A, then B, then null. The
// choice lives there and not in the table's own selection, which is cleared at once.
void TradeChooseSubAccountVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(accAry.size()))
        return;
    const auto& account = accAry[static_cast<std::size_t>(indexPath.row)];
    // Null when the row has no cell on show; the choice is still updated, and
    // cellForRowAtIndexPath ticks the row when it is next filled.
    auto cell = std::dynamic_pointer_cast<TradeChooseSubAccountCell>(table.cellForRowAtIndexPath(indexPath));
    if (sameSubAccount(account, chosedAccount)) {
        if (cell)
            cell->setTicked(false, true);
        chosedAccount = nullptr;
        setConfirmActive(false);
        return;
    }
    // Visible rows are enough, as the others get their tick from chosedAccount when they are
    // filled. This must come before the new tick, because it also unticks the tapped row.
    for (const auto& visible : table.visibleCells())
        if (auto row = std::dynamic_pointer_cast<TradeChooseSubAccountCell>(visible))
            row->setTicked(false, true);
    chosedAccount = account;
    if (cell)
        cell->setTicked(true);
    setConfirmActive(true);
}
