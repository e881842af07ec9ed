/*
 * Lists the kinds of games a rebate can be claimed for, one picture per channel code, and opens
 * the matching game list on a tap. The codes are copied from the app delegate once at load, and
 * the row count, pictures and taps all work from that copy. A tap first checks for a logged-in
 * user, then turns the row's code into a game type for the next page.
 */
#include "rebate/ChooseApplyGameTypeVC.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "rebate/BTCanApplyGameVC.h"

UI_REGISTER_CLASS(ChooseApplyGameTypeVC)

namespace {

const char* const chooseCellId = "ChooseCell";
// Lets a reused cell find its picture again without a cell subclass.
constexpr std::int64_t choosePictureTag = 300;

// Scales the height with the width: a 375 wide screen gives 345 * 293 / 1144, about 88.4, and so a
// row of about 98.4.
double choosePictureHeight() { return (UI::Screen::main().width() - 30) * 293 / 1144; }

}

// Folds unknown codes into one type: "2" stays 2, while "7" becomes 3.
std::int32_t ChooseApplyGameTypeVC::gameTypeOfCode(const Fnd::Str& code)
{
    const std::int32_t value = Fnd::Json(code.utf8()).intValue();
    return value == 1 || value == 2 ? value : 3;
}

// Parses the code the same way as `gameTypeOfCode`, so the picture shown and the type opened
// agree. A new kind has to be added to both.
const char* ChooseApplyGameTypeVC::pictureOfCode(const Fnd::Str& code)
{
    switch (Fnd::Json(code.utf8()).intValue()) {
    case 1:
        return "qoa_home_btApply";
    case 2:
        return "qoa_home_zkApply";
    default:
        return "qoa_home_h5Apply";
    }
}

double ChooseApplyGameTypeVC::rowHeight() { return choosePictureHeight() + 10; }

void ChooseApplyGameTypeVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    m_frameAryData.clear();
    const Fnd::Json& codes = AppDelegate::shared().frameAry;
    // If the codes are not an array the loop is skipped, leaving a page with no rows but still
    // with the tip and the service button.
    for (std::size_t i = 0; codes.isArray() && i < codes.size(); ++i) {
        std::string code = ToolClass::dataChangeString(codes[i]);
        if (code != "1234")
            m_frameAryData.emplace_back(std::move(code));
    }
    setTitle(Fnd::Str(DetailTexts::home(52)));
    view()->setBackgroundColor(Gfx::Color::whiteColor());
    // Comes after the codes are gathered, because the table set up here takes its row count from
    // them.
    initSubview();
}

void ChooseApplyGameTypeVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    auto tip = DetailViews::box(view().get(), { 0, top, width, 50 }, 0xE8F3FF);
    auto tipLab = DetailViews::label(tip.get(), { 20, 0, width - 40, 50 }, Fnd::Str(DetailTexts::home(53)), Gfx::Font::system(12), 0x288DFF);
    tipLab->setNumberOfLines(0);

    std::weak_ptr<ChooseApplyGameTypeVC> weak = sharedAs<ChooseApplyGameTypeVC>();
    // Starts 10 below the 50 high tip, so the height gives up top + 60 and the table ends at the
    // screen's bottom edge: with a height of 812 and top 88 it runs from 148 for 664.
    chooseTable = UI::TableView::make(Gfx::Rect { 0, tip->frame().maxY() + 10, width, UI::Screen::main().height() - top - 60 },
        UI::TableViewStyle::Plain);
    chooseTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    chooseTable->setBackgroundColor(Gfx::Color::whiteColor());
    chooseTable->setRowHeight(rowHeight());
    chooseTable->setDataSource(weak);
    chooseTable->setDelegate(weak);

    auto footer = UI::View::make(Gfx::Rect { 0, 0, width, 130 });
    auto service = UI::Button::buttonWithType(UI::ButtonType::Custom);
    service->setFrame(Gfx::Rect { width / 2 - 35, 20, 70, 80 });
    // The page owns the table and through its footer this button, so the action holds the page
    // only weakly to avoid a cycle.
    service->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->to_service();
        },
        UI::ControlEventTouchUpInside);
    DetailViews::picture(service.get(), { 5, 0, 60, 60 }, UI::Image::named("qoa_home_service"));
    DetailViews::label(service.get(), { 0, 60, 70, 20 }, Fnd::Str(DetailTexts::home(54)), Gfx::Font::system(11), 0x999999,
        Gfx::TextAlignment::Center);
    footer->addSubview(service);
    chooseTable->setTableFooterView(footer);
    view()->addSubview(chooseTable);
}

void ChooseApplyGameTypeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void ChooseApplyGameTypeVC::to_service()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(ServiceVC::make(), true);
}

std::int64_t ChooseApplyGameTypeVC::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_frameAryData.size());
}

// The picture view is added only when a cell is first made, and later uses just swap its image.
// Adding it on each call would pile up views in reused cells.
std::shared_ptr<UI::TableViewCell> ChooseApplyGameTypeVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = table.dequeueReusableCellWithIdentifier(chooseCellId);
    if (!cell) {
        cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, chooseCellId);
        auto picture = DetailViews::picture(cell->contentView().get(),
            { 15, 5, UI::Screen::main().width() - 30, choosePictureHeight() }, nullptr);
        picture->setTag(choosePictureTag);
    }
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < m_frameAryData.size()) {
        if (auto picture = std::dynamic_pointer_cast<UI::ImageView>(cell->contentView()->viewWithTag(choosePictureTag)))
            picture->setImage(UI::Image::named(pictureOfCode(m_frameAryData[static_cast<std::size_t>(indexPath.row)])));
    }
    return cell;
}

void ChooseApplyGameTypeVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Deselected before any early return, so the row does not stay highlighted when the tap leads
    // to login or nowhere.
    table.deselectRowAtIndexPath(indexPath, true);
    // Without user data the tap ends at the login page and no game list is pushed.
    if (!TempData::getuserdata()) {
        JumpToAppointVC::home_to_login();
        return;
    }
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= m_frameAryData.size())
        return;
    auto games = BTCanApplyGameVC::make();
    // Set before the push, so that the type is already in place when the new page loads.
    games->setGame_type(gameTypeOfCode(m_frameAryData[static_cast<std::size_t>(indexPath.row)]));
    if (auto navigation = navigationController())
        navigation->pushViewController(games, true);
}

// The factory makes a new page on each call, so the codes are read afresh every time the screen is
// opened this way.
OPEN_SCREEN_WITH(chooseRebate, ChooseApplyGameTypeVC, []() -> std::shared_ptr<BaseVC> { return ChooseApplyGameTypeVC::make(); })
