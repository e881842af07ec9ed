/*
 * Shows a notice and, below it, a table of games fetched from the server when the view loads. The
 * reply fills m_gameList, and the table reads that flat list three games at a time, so one row
 * stands for three consecutive entries. Cells send a tapped game back through the delegate method,
 * which opens its detail page. The subviews have to exist before the request is sent, since the
 * reply reloads the table.
 */
#include "welfare/UnusedVouchersGameVC.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/detail/GameDetailOpener.h"
#include "platform/foundation/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "welfare/UnusedVouchersGameCell.h"

#include <cmath>

UI_REGISTER_CLASS(UnusedVouchersGameVC)

namespace {

const char* const unusedGameCellId = "UnusedVouchersGameCell";

double unusedFit(double value) { return UI::Screen::fitted(value); }

}

void UnusedVouchersGameVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    m_gameList.clear();
    setTitle(Fnd::Str(DetailTexts::userCenter(510)));

    auto close = UI::Button::make(Gfx::Rect { 0, 0, 44, 44 });
    close->setBackgroundColor(Gfx::Color::clear());
    // The 16-point picture sits 14 points in on each side, centred in the 44-point button, so the
    // touch area is larger than the visible cross.
    DetailViews::picture(close.get(), { 14, 14, 16, 16 }, UI::Image::named("qoa_user_closeB"));
    std::weak_ptr<UnusedVouchersGameVC> weak = sharedAs<UnusedVouchersGameVC>();
    close->addTarget(
        weak,
        [weak] {
            if (auto self = weak.lock())
                self->back();
        },
        UI::ControlEventTouchUpInside);
    setLeftBtn(close);
    navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(close));

    // Must come before the request: the reply handler uses m_gameTable without checking that it
    // exists.
    initSubview();
    getGameListUnableCoupon();
}

void UnusedVouchersGameVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    const std::string notice = DetailTexts::userCenter(511);
    // The text is measured at the width its label will have: the box is the screen less 30, and
    // insets of 10 on both sides make that 50. The box then adds 20 to the height for the same
    // insets above and below.
    const double noticeHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(notice), Gfx::Font::system(13), width - unusedFit(50), 0, 0).height;

    m_noticeBox = DetailViews::box(view().get(), { unusedFit(15), top + unusedFit(20), width - unusedFit(30), noticeHeight + unusedFit(20) },
        0xF2F2F2);
    DetailViews::round(*m_noticeBox, unusedFit(5));
    auto text = DetailViews::label(m_noticeBox.get(), { unusedFit(10), unusedFit(10), width - unusedFit(50), noticeHeight }, Fnd::Str(notice),
        Gfx::Font::system(unusedFit(13)), 0x333333);
    // Zero lifts the line limit, so the notice can wrap over the measured height.
    text->setNumberOfLines(0);

    const double boxBottom = m_noticeBox->frame().maxY();
    DetailViews::label(view().get(), { unusedFit(15), boxBottom + unusedFit(15), width - unusedFit(15), unusedFit(20) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("不支持使用代金券的游戏：")), Gfx::Font::boldSystem(unusedFit(14)), 0x222222);

    // The heading occupies 15 to 35 below the box, so starting the table at 55 leaves a gap of 20.
    const double tableTop = boxBottom + unusedFit(55);
    m_gameTable = UI::TableView::make(Gfx::Rect { 0, tableTop, width, height - tableTop }, UI::TableViewStyle::Plain);
    // heightForRowAtIndexPath returns the same 130; change both together. A cell's content takes
    // 113 of it, and the rest separates the rows.
    m_gameTable->setRowHeight(unusedFit(130));
    m_gameTable->setBackgroundColor(Gfx::Color::whiteColor());
    m_gameTable->setSeparatorColor(Gfx::Color::clear());
    std::weak_ptr<UnusedVouchersGameVC> weak = sharedAs<UnusedVouchersGameVC>();
    m_gameTable->setDataSource(weak);
    m_gameTable->setDelegate(weak);
    view()->addSubview(m_gameTable);
}

void UnusedVouchersGameVC::getGameListUnableCoupon()
{
    std::weak_ptr<UnusedVouchersGameVC> weak = sharedAs<UnusedVouchersGameVC>();
    // The request may outlive the screen, so the reply handler holds a weak pointer and does
    // nothing once the controller is gone. A request error is only logged and leaves list and
    // table as they were.
    GameApi::getGameListUnableCoupon(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // Cleared before the state is looked at, so a refused request ends with an empty table
            // and the server's message instead of the earlier games.
            self->m_gameList.clear();
            const Fnd::Json& state = reply["state"];
            if (state.isText() && state.text() == "ok") {
                const Fnd::Json& data = reply["data"];
                // An "ok" reply whose data is not an array counts as no games.
                if (data.isArray())
                    for (std::size_t i = 0; i < data.size(); ++i)
                        self->m_gameList.push_back(GameModel::modelWithDict(data[i]));
            } else {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
            }
            // Runs after success and refusal alike, because the list has changed in both cases and
            // the table must not keep rows for the old one.
            self->m_gameTable->reloadData();
        },
        [](const HTTPError& error) { Fnd::log("error " + error.message); });
}

void UnusedVouchersGameVC::back() { dismissViewController(true); }

// The opener takes a list and a position, so the single game goes in as a list of one at position
// 0.
void UnusedVouchersGameVC::game_toGameDetailVC(const std::shared_ptr<GameModel>& game) { GameDetailOpener::openRow(*this, { game }, 0); }

std::int64_t UnusedVouchersGameVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    // Division rounded up: 7 games give (7 + 2) / 3 = 3 rows, 6 give 2, and an empty list gives 0.
    return static_cast<std::int64_t>((m_gameList.size() + UnusedVouchersGameCell::slots - 1) / UnusedVouchersGameCell::slots);
}

std::shared_ptr<UI::TableViewCell> UnusedVouchersGameVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<UnusedVouchersGameCell>(table.dequeueReusableCellWithIdentifier(unusedGameCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<UnusedVouchersGameCell>(unusedGameCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // Positions past the end give a null game, which the cell shows as an empty slot.
    auto at = [this](std::int64_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < m_gameList.size() ? m_gameList[static_cast<std::size_t>(index)]
                                                                                  : std::shared_ptr<GameModel>();
    };
    // With 7 games, row 2 starts at index 6: the first slot gets the last game and the other two
    // get null. The three at() calls match UnusedVouchersGameCell::slots, so a different slot
    // count needs changes here and in setData.
    const std::int64_t first = indexPath.row * UnusedVouchersGameCell::slots;
    cell->setData(at(first), at(first + 1), at(first + 2));
    // Set on reused cells as well as new ones. The cell keeps only a weak pointer, so it does not
    // hold the controller alive.
    cell->delegate = sharedAs<UnusedVouchersGameVC>();
    return cell;
}

std::optional<double> UnusedVouchersGameVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return unusedFit(130); }

void UnusedVouchersGameVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
}
