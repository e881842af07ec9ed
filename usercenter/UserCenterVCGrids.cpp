/*
 * Builds the white boxes of the user page: two picture grids and three list sections. Each is
 * described by a small table that pairs a picture and a title with a page method;
 * userCenterGridCell or userCenterListSection turns the entries into buttons that call the method
 * on tap. Grid cells are also collected in gridButtons, while badges and special cells are kept in
 * members for later changes. The list sections stack below m_moreServeView, so addMoreServeView
 * must run before them, and they take their top from the sections that already exist.
 */
#include "usercenter/UserCenterVC.h"

#include "api/request/ApiFunc.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "usercenter/UserCenterParts.h"

#include <utility>
#include <vector>

using UserCenterParts::convert;
using UserCenterParts::label;
using UserCenterParts::s;
using UserCenterParts::userCenterText;

namespace {

using UserCenterAction = void (UserCenterVC::*)();

// The tap is a pointer to a page method, so a table can name its handler without a page at hand;
// the cell supplies the page when tapped.
struct UserCenterGridEntry {
    const char* picture;
    const char* title;
    UserCenterAction tap;
};

// Title and note are owned strings because they are looked up or converted at run time, unlike the
// literals of a grid entry.
struct UserCenterListRow {
    const char* icon;
    std::string title;
    std::string note;
    UserCenterAction tap;
};

const Gfx::Color userCenterSystemRed = Gfx::Color::rgb(0xFF3B30);

// Returns the box with zero height and already inside the parent. Callers must give it a height,
// since it clips its content and would show nothing. With no title the heading is left out, as the
// list sections want.
std::shared_ptr<UI::View> userCenterBox(UI::View& parent, const std::string& title)
{
    auto box = UI::View::make({ 10, 0, UI::Screen::main().width() - 20, 0 });
    box->setBackgroundColor(Gfx::Color::whiteColor());
    box->layer().setCornerRadius(s(8));
    box->setClipsToBounds(true);
    parent.addSubview(box);
    if (!title.empty())
        label(box.get(), { s(10), s(10), s(150), s(22) }, convert(title), Gfx::Font::boldSystem(s(16)), 0x222222);
    return box;
}

// One grid cell: its picture (`side` square, centred at the top), its title below and its tap.
std::pair<std::shared_ptr<UI::Button>, std::shared_ptr<UI::ImageView>> userCenterGridCell(UserCenterVC& page, const Gfx::Rect& frame,
    double side, const UserCenterGridEntry& entry)
{
    // Picture and title stack from the top: with a side of s(34), the gap of s(5) and the title of
    // s(16) fill the s(55) cells of the service grid.
    auto cell = UI::Button::make(frame);
    auto picture = UI::ImageView::make({ cell->frame().width() / 2 - side / 2, 0, side, side });
    picture->setImage(UI::Image::named(entry.picture));
    cell->addSubview(picture);
    label(cell.get(), { 0, picture->frame().maxY() + s(5), cell->frame().width(), s(16) }, convert(entry.title),
        Gfx::Font::system(s(12)), 0x222222, Gfx::TextAlignment::Center);
    std::weak_ptr<UserCenterVC> weak = page.sharedAs<UserCenterVC>();
    // Copied out of the entry because the handler outlives the caller's local table.
    const UserCenterAction tap = entry.tap;
    cell->addTarget(weak, [weak, tap] {
        if (auto self = weak.lock())
            ((*self).*tap)();
    }, UI::ControlEventTouchUpInside);
    // The picture is returned beside the cell so that callers can place badges against it.
    return { cell, picture };
}

}

// Lays four equal cells in one row. The count stands in the loop bound and in the divisor as well
// as in the table, so a new entry needs all three changed.
void UserCenterVC::addWelfareCenterView()
{
    m_welfareCenterView = userCenterBox(*mainScroll, "福利中心");
    m_welfareCenterView->setFrame({ 10, 0, UI::Screen::main().width() - 20, s(126) });
    const double B = m_welfareCenterView->frame().width();
    const UserCenterGridEntry entries[] = {
        { "mine_img_1_1", "我的礼券", &UserCenterVC::to_myCouponVC },
        { "mine_img_1_2", "游戏/礼包", &UserCenterVC::to_myGame },
        { "mine_img_1_3", "任务中心", &UserCenterVC::to_taskCenter },
        { "mine_img_1_4", "邀请送豪礼", &UserCenterVC::to_invite },
    };
    for (int k = 0; k < 4; ++k) {
        // B is a double, so k * B / 4 keeps its fraction: for B = 355, cell 1 starts at 88.75.
        auto [cell, picture] = userCenterGridCell(*this, { k * B / 4, s(42), B / 4, s(90) }, s(44), entries[k]);
        m_welfareCenterView->addSubview(cell);
        gridButtons.push_back(cell);
        // Tied to the position in the table: the coupon entry must stay first to carry the number
        // badge.
        if (k == 0) {
            // Sits on the picture's own coordinates, so it moves with it. The "1" is a starting
            // text that stays unseen, as the badge is hidden below.
            m_couponNumLab = label(picture.get(), { s(33), s(4), s(12), s(12) }, "1", Gfx::Font::system(s(9)), 0xFFFFFF, Gfx::TextAlignment::Center);
            m_couponNumLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
            m_couponNumLab->layer().setCornerRadius(s(6));
            m_couponNumLab->setClipsToBounds(true);
            // Shrinks longer numbers to fit the fixed s(12) circle.
            m_couponNumLab->setAdjustsFontSizeToFitWidth(true);
            m_couponNumLab->setHidden(true);
        }
    }
}

// Lays eight cells in two rows of four and keeps pointers to the ones that change later. The
// checks on k follow the table's order, so moving an entry also means moving its check.
void UserCenterVC::addMoreServeView()
{
    m_moreServeView = userCenterBox(*mainScroll, "更多服务");
    m_moreServeView->setFrame({ 10, 0, UI::Screen::main().width() - 20, s(191) });
    const double B = m_moreServeView->frame().width();
    const UserCenterGridEntry entries[] = {
        { "mine_img_2_1", "消息中心", &UserCenterVC::to_msg },
        { "mine_img_2_2", "活动公告", &UserCenterVC::to_act },
        { "mine_img_2_3", "游戏攻略", &UserCenterVC::to_gameStrategy },
        { "mine_img_2_4", "实名认证", &UserCenterVC::to_verify },
        { "mine_img_2_5", "积分转盘", &UserCenterVC::to_integralTurntableVC },
        { "mine_img_2_6", "充值明细", &UserCenterVC::to_detail },
        { "mine_img_2_7", "多语言", &UserCenterVC::changeLanguageClick },
        { "mine_img_2_9", "防闪修复", &UserCenterVC::installTool },
    };
    // The first row starts below the heading, which ends at s(10) + s(22); the second adds one
    // cell height of s(55) and a gap of s(15).
    const double row1 = s(32) + s(15);
    const double row2 = row1 + s(55) + s(15);
    for (int k = 0; k < 8; ++k) {
        // k % 4 is the column and k < 4 picks the row: k = 5 gives column 1 of the second row.
        auto [cell, picture] = userCenterGridCell(*this, { (k % 4) * B / 4, k < 4 ? row1 : row2, B / 4, s(55) }, s(34), entries[k]);
        m_moreServeView->addSubview(cell);
        gridButtons.push_back(cell);
        if (k == 0) {
            m_msgImg = picture;
            // A child of the cell, not of the picture, hence the picture's right edge in x; -5
            // lifts it above the cell's top.
            m_msgRedPoint = label(cell.get(), { picture->frame().maxX() - 3, -5, s(12), s(12) }, "", Gfx::Font::system(s(9)), 0xFFFFFF,
                Gfx::TextAlignment::Center);
            m_msgRedPoint->setBackgroundColor(userCenterSystemRed);
            m_msgRedPoint->layer().setCornerRadius(s(6));
            m_msgRedPoint->setClipsToBounds(true);
        } else if (k == 1) {
            // to_act reads this dot's hidden state, so it has to stay reachable after the build.
            m_actRedPoint = UI::View::make({ picture->frame().maxX() - 3, -5, s(10), s(10) });
            m_actRedPoint->setBackgroundColor(userCenterSystemRed);
            m_actRedPoint->layer().setCornerRadius(s(5));
            m_actRedPoint->setClipsToBounds(true);
            cell->addSubview(m_actRedPoint);
        } else if (k == 7) {
            btn8 = cell;
        }
    }
}

// ---- The list sections no screen shows

namespace {

// Stacks rows of 55 points and sizes the box to match: three rows give 165. These sizes are plain
// points, not passed through s().
std::shared_ptr<UI::View> userCenterListSection(UserCenterVC& page, UI::View& parent, double top, const std::vector<UserCenterListRow>& rows)
{
    const double W = UI::Screen::main().width();
    auto box = userCenterBox(parent, "");
    box->setFrame({ 10, top, W - 20, 55.0 * static_cast<double>(rows.size()) });
    std::weak_ptr<UserCenterVC> weak = page.sharedAs<UserCenterVC>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double width = box->frame().width();
        auto row = UI::Button::make({ 0, 55.0 * static_cast<double>(i), width, 55 });
        // 17.5 above and below the 20-point icon make up the 55 of the row.
        auto icon = UI::ImageView::make({ 15, 17.5, 20, 20 });
        icon->setImage(UI::Image::named(rows[i].icon));
        row->addSubview(icon);
        label(row.get(), { 45, 17.5, 150, 20 }, rows[i].title, Gfx::Font::system(14), 0x333333);
        if (!rows[i].note.empty())
            label(row.get(), { width - 215, 19.5, 170, 16 }, rows[i].note, Gfx::Font::system(12), 0x999999, Gfx::TextAlignment::Right);
        auto arrow = UI::ImageView::make({ width - 31, 19.5, 16, 16 });
        arrow->setImage(UI::Image::named("bt_right"));
        row->addSubview(arrow);
        // The last row gets no separator. Adding to i, not subtracting from the unsigned size,
        // keeps the test right for small counts.
        if (i + 1 < rows.size()) {
            auto line = UI::View::make({ 15, 54.5, width - 15, 0.5 });
            line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
            row->addSubview(line);
        }
        // Copied because the rows are a temporary of the caller, gone long before a tap.
        const UserCenterAction tap = rows[i].tap;
        row->addTarget(weak, [weak, tap] {
            if (auto self = weak.lock())
                ((*self).*tap)();
        }, UI::ControlEventTouchUpInside);
        box->addSubview(row);
    }
    return box;
}

}

void UserCenterVC::addContentView1()
{
    contentView1 = userCenterListSection(*this, *mainScroll, m_moreServeView->frame().maxY() + 10,
        { { "qoa_cen_msg", userCenterText(352), "", &UserCenterVC::to_msg },
            { "qoa_cen_server", userCenterText(351), userCenterText(350), &UserCenterVC::to_service } });
}

void UserCenterVC::addContentView2()
{
    // Takes its top once, at build time: below the first list if that exists, otherwise below the
    // service grid. Later moves of those boxes do not carry over.
    const double top = (contentView1 ? contentView1 : m_moreServeView)->frame().maxY() + 10;
    contentView2 = userCenterListSection(*this, *mainScroll, top,
        { { "qoa_cen_mygame", userCenterText(31), userCenterText(32), &UserCenterVC::to_myGame },
            { "qoa_cen_task", userCenterText(349), userCenterText(348), &UserCenterVC::to_taskCenter },
            { "bt_cen_guide", textAt(LanguageManage::shared().homeTextData, 31), "", &UserCenterVC::to_btGuide } });
}

void UserCenterVC::addContentView3()
{
    const double W = UI::Screen::main().width();
    // Looks for the lowest section already built, from contentView2 back to the service grid, so
    // earlier lists may be left out.
    const double top = (contentView2 ? contentView2 : contentView1 ? contentView1 : m_moreServeView)->frame().maxY() + 10;
    auto& app = AppDelegate::shared();
    // Needs at least one of the two install addresses and an app type that is not vip. It changes
    // the title of the third row and adds the dot below.
    const bool offerStable = (!app.installUrlTestFightApp.empty() || !app.installUrlPersonSignApp.empty()) && !ApiFunc::isAppTypeVip();
    const bool traditional = LanguageManage::usesTraditionalCharacters();
    contentView3 = userCenterListSection(*this, *mainScroll, top,
        { { "qoa_cen_act", userCenterText(347), "", &UserCenterVC::to_act },
            { "qoa_cen_detail", userCenterText(346), "", &UserCenterVC::to_detail },
            { "qoa_cen_fix", offerStable ? convert("安装稳定版App") : userCenterText(345), "", &UserCenterVC::installTool },
            { "userCenter_language", userCenterText(327), userCenterText(traditional ? 103 : 102), &UserCenterVC::changeLanguageClick },
            { "qoa_cen_set", userCenterText(93), "", &UserCenterVC::to_set } });
    if (offerStable) {
        // 55 * 2 is the top of the third row, the one for installTool; reordering the rows means
        // changing this factor.
        auto dot = UI::View::make({ W - 40, 55 * 2 + 7, 8, 8 });
        dot->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        dot->layer().setCornerRadius(4);
        contentView3->addSubview(dot);
    }
    const Gfx::Rect box = contentView3->frame();
    auto grey = UserCenterParts::healthNoticeBox(box.height(), box.width());
    contentView3->addSubview(grey);
    // The box clips its content, so it grows by the notice's height; otherwise a notice below the
    // rows would be cut off.
    contentView3->setFrame({ box.x(), box.y(), box.width(), box.height() + grey->frame().height() });
}
