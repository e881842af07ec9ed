#include "usercenter/CenterView.h"

#include "activities/ActVC.h"
#include "activities/InviteVC.h"
#include "screenparts/activities/ZRView.h"
#include "screenparts/session/UserHelper.h"
#include "api/facades/GameApi.h"
#include "api/facades/UserApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/screens/GameGuideVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/TextArray.h"
#include "screenparts/install/InstallToolView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "usercenter/SettingVC.h"
#include "usercenter/UserCenterParts.h"
#include "welfare/PointShopVC.h"

using UserCenterParts::convert;
using UserCenterParts::label;
using UserCenterParts::userCenterText;

namespace {

std::string centerHomeText(std::size_t index) { return textAt(LanguageManage::shared().homeTextData, index); }

std::string centerToday() { return ToolClass::getDateFromTimestamp(ToolClass::getCurrentTime(), Fnd::Str("yyyy-MM-dd")); }

bool centerEmpty(const std::string& text) { return text.empty() || text == "(null)"; }

// A button of `frame` whose tap runs `tap` on the view while it lives.
std::shared_ptr<UI::Button> centerButton(CenterView& owner, const Gfx::Rect& frame, void (CenterView::*tap)())
{
    auto button = UI::Button::make(frame);
    std::weak_ptr<CenterView> weak = owner.sharedAs<CenterView>();
    button->addTarget(weak, [weak, tap] {
        if (auto self = weak.lock())
            ((*self).*tap)();
    }, UI::ControlEventTouchUpInside);
    return button;
}

}

void CenterView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    userModel = TempData::getuserdata();
    setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    btnw = W / 3;

    mainScroll = UI::ScrollView::make({ 0, 0, W, H - 55 });
    mainScroll->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(mainScroll);
    addBgImg();
    double O = bgImg->frame().height() + 110;
    const Fnd::Json festival = TempData::getFestivalData();
    if (festival.isObject()) {
        festivalView = UI::ImageView::make({ 0, O, W, W / 5.6 });
        festivalView->setUserInteractionEnabled(true);
        festivalView->setImageWithURL(ToolClass::dataChangeString(festival["pic"]), UI::Image::named("bt_place_horizon"));
        std::weak_ptr<CenterView> weak = sharedAs<CenterView>();
        festivalView->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->festivalClick();
        }));
        mainScroll->addSubview(festivalView);
        O += W / 5.6;
    }
    btnView = UI::View::make({ 0, O, W, 87 });
    addBtnview();
    functionView = UI::View::make({ 0, btnView->frame().maxY(), W, 0 });
    addFunctionView();
    addBottomBar();
    mainScroll->setContentSize({ W, O + btnView->frame().height() + functionView->frame().height() });

    auto& defaults = Fnd::UserDefaults::standard();
    const Fnd::Str installed = defaults.stringForKey("is_install");
    if (installed.isNil() || installed.utf8() != "yes") {
        installDecision(*this);
        defaults.setString("is_install", Fnd::Str("yes"));
    }
    if (TempData::getuserdata())
        getMsgNum();
    getUserInfo();
}

// ---- Build

void CenterView::addBgImg()
{
    const double W = UI::Screen::main().width();
    const double S = UI::Screen::main().statusBarHeight();
    bgImg = UI::ImageView::make({ 0, 0, W, S + 44 + 116 });
    bgImg->setImage(UI::Image::named("qoa_cen_bg.png"));
    bgImg->setUserInteractionEnabled(true);
    mainScroll->addSubview(bgImg);

    auto tapArea = UI::View::make({ 0, S + 44 - 28, W, 78 });
    std::weak_ptr<CenterView> weak = sharedAs<CenterView>();
    tapArea->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_person();
    }));
    bgImg->addSubview(tapArea);
    auto avatar = UI::ImageView::make({ 15, 0, 78, 78 });
    avatar->layer().setCornerRadius(39);
    avatar->layer().setMasksToBounds(true);
    avatar->layer().setBorderWidth(5);
    avatar->layer().setBorderColor(Gfx::Color::whiteColor());
    tapArea->addSubview(avatar);
    const double x = avatar->frame().maxX() + 10;
    auto name = label(tapArea.get(), { x, 10, W - 110, 25 }, "", Gfx::Font::boldSystem(15), 0xFFFFFF);
    auto hint = label(tapArea.get(), { x, name->frame().maxY() + 4, W - 110, 25 }, "", Gfx::Font::system(13), 0xC1D5FF);
    hint->setNumberOfLines(0);
    if (userModel) {
        name->setFrame({ x, 0, W - 110, 25 });
        hint->setFrame({ x, name->frame().maxY() + 13, W - 110, 40 });
        name->setText(userModel->user_nickname);
        const std::string mobile = userModel->mobile.isNil() ? "" : userModel->mobile.utf8();
        hint->setText(Fnd::Str(Fnd::format("用户名：%s\n%s：%s", userModel->username.utf8().c_str(),
            textAt(LanguageManage::shared().bindTextData, 0).c_str(), (mobile.empty() ? userCenterText(343) : mobile).c_str())));
        avatar->setImageWithURL(userModel->user_icon.utf8(), UI::Image::named("bt_head_color"));
        auto arrow = UI::ImageView::make({ W - 30, 29, 20, 20 });
        arrow->setImage(UI::Image::named("bt_right_white"));
        tapArea->addSubview(arrow);
    } else {
        avatar->setImage(UI::Image::named("bt_head"));
        name->setText(Fnd::Str(userCenterText(43)));
        hint->setText(Fnd::Str(userCenterText(344)));
    }
    auto strip = UI::View::make({ 15, tapArea->frame().maxY() + 15, W - 30, 33 });
    strip->setBackgroundColor(Gfx::Color::rgb(0x2241C2, 0.16));
    strip->layer().setCornerRadius(16.5);
    bgImg->addSubview(strip);
    auto tip = label(strip.get(), { 10, 0, W - 50, 33 }, "", Gfx::Font::system(12), 0xFFE554);
    tip->setAttributedText(ToolClass::labelColor(Fnd::Str(userCenterText(userModel ? 353 : 354)), Gfx::Color::whiteColor(),
        userModel ? 5 : 2, 0));

    auto panel = UI::View::make({ 0, bgImg->frame().maxY(), W, 110 });
    panel->setBackgroundColor(Gfx::Color::whiteColor());
    mainScroll->addSubview(panel);
    auto line = UI::View::make({ 0, 55, W, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    panel->addSubview(line);
    goldLab = valueRow(*panel, 0, centerHomeText(51), userModel ? userModel->pingtaibi.utf8() : "0.00", 50, { W - 100, 0, 60, 55 },
        userCenterText(356), &CenterView::to_goldCharge);
    auto points = valueRow(*panel, 55, userCenterText(104), userModel ? Fnd::format("%d", userModel->integral) : "0", 150,
        { W - 170, 0, 130, 55 }, userCenterText(6), &CenterView::to_point);
    const Fnd::Str visited = Fnd::UserDefaults::standard().stringForKey("nowDate1");
    if (visited.isNil() || visited.utf8() != centerToday()) {
        pointTipLab = UI::Label::make({ W - 40, 7, 8, 8 });
        pointTipLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
        pointTipLab->layer().setCornerRadius(4);
        pointTipLab->layer().setMasksToBounds(true);
        points->superview()->addSubview(pointTipLab);
    }
}

std::shared_ptr<UI::Label> CenterView::valueRow(UI::View& panel, double y, const std::string& title, const std::string& value, double valueWidth,
    const Gfx::Rect& noteFrame, const std::string& note, void (CenterView::*tap)())
{
    const double W = UI::Screen::main().width();
    auto row = centerButton(*this, { 0, y, W, 55 }, tap);
    auto left = label(row.get(), { 15, 0, 75, 55 }, Fnd::format("%s：", title.c_str()), Gfx::Font::system(14), 0x333333);
    auto shown = label(row.get(), { left->frame().maxX(), 17.5, valueWidth, 20 }, value, Gfx::Font::system(14), 0xFF0000);
    label(row.get(), noteFrame, note, Gfx::Font::system(12), 0x999999, Gfx::TextAlignment::Right);
    auto arrow = UI::ImageView::make({ W - 30, 19.5, 16, 16 });
    arrow->setImage(UI::Image::named("bt_right"));
    row->addSubview(arrow);
    panel.addSubview(row);
    return shown;
}

void CenterView::addBtnview()
{
    const double W = UI::Screen::main().width();
    mainScroll->addSubview(btnView);
    for (double y : { 0.0, 80.0 }) {
        auto strip = UI::View::make({ 0, y, W, 7 });
        strip->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        btnView->addSubview(strip);
    }
    struct Shortcut {
        const char* image;
        std::string title;
        void (CenterView::*tap)();
    };
    const Shortcut shortcuts[] = {
        { "bt_cen_guide", centerHomeText(32), &CenterView::to_btGuide },
        { "qoa_cen_msg", userCenterText(33), &CenterView::to_msg },
        { "qoa_cen_detail", userCenterText(346), &CenterView::to_detail },
        { "qoa_cen_fix", userCenterText(345), &CenterView::installTool },
        { "qoa_cen_set", userCenterText(93), &CenterView::to_set },
    };
    const double width = W / 5;
    for (std::size_t i = 0; i < std::size(shortcuts); ++i) {
        auto button = centerButton(*this, { width * static_cast<double>(i), 7, width, btnh }, shortcuts[i].tap);
        auto image = UI::ImageView::make({ (width - 26) / 2, 13, 26, 26 });
        image->setImage(UI::Image::named(shortcuts[i].image));
        button->addSubview(image);
        label(button.get(), { 0, image->frame().maxY() + 10, width, 12 }, shortcuts[i].title, Gfx::Font::system(12), 0x333333,
            Gfx::TextAlignment::Center);
        btnView->addSubview(button);
        if (i == 1) {
            msgNumLab = label(btnView.get(), { button->frame().maxX() - 35, 18, 15, 10 }, "", Gfx::Font::system(9), 0xFFFFFF,
                Gfx::TextAlignment::Center);
            msgNumLab->setBackgroundColor(ToolClass::colorWithHex(0xFF0000));
            msgNumLab->layer().setCornerRadius(5);
            msgNumLab->layer().setMasksToBounds(true);
            msgNumLab->setAdjustsFontSizeToFitWidth(true);
            msgNumLab->setHidden(true);
        }
    }
}

void CenterView::addFunctionView()
{
    const double W = UI::Screen::main().width();
    mainScroll->addSubview(functionView);
    struct Tile {
        const char* image;
        std::string title;
        std::string subtitle;
        void (CenterView::*tap)();
    };
    const Tile tiles[] = {
        { "qoa_cen_mygame", userCenterText(31), userCenterText(32), &CenterView::to_myGame },
        { "qoa_h5_prize", textAt(LanguageManage::shared().gameDetailTextData, 35), "BT/折扣/H5游戏", &CenterView::to_applyPrize },
        { "qj_mine_sw", "试玩赚钱", "海量积分奖励", &CenterView::to_tryPlay },
        { "qoa_cen_kfb", "游戏分类", "找游戏，更多选择", &CenterView::to_classify },
        { "qoa_cen_act", "活动&公告", "活动/公告/通知", &CenterView::to_act },
        { "qoa_cen_turn", centerHomeText(30), "游戏停运补偿", &CenterView::to_turn },
    };
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        const Gfx::Rect frame { btnw * static_cast<double>(i % 3), quickBtnh * static_cast<double>(i / 3), btnw, quickBtnh };
        auto tile = centerButton(*this, frame, tiles[i].tap);
        auto image = UI::ImageView::make({ (btnw - 27) / 2, 17, 27, 27 });
        image->setImage(UI::Image::named(tiles[i].image));
        tile->addSubview(image);
        auto title = label(tile.get(), { 0, image->frame().maxY() + 15, btnw, 14 }, convert(tiles[i].title), Gfx::Font::boldSystem(14),
            0x232323, Gfx::TextAlignment::Center);
        label(tile.get(), { 0, title->frame().maxY() + 7, btnw, 10 }, convert(tiles[i].subtitle), Gfx::Font::system(10), 0x999999,
            Gfx::TextAlignment::Center);
        if (i == 2) {
            auto badge = UI::ImageView::make({ btnw - 30, 0, 30, 30 });
            badge->setImage(UI::Image::named("qj_task_new1"));
            tile->addSubview(badge);
        }
        functionView->addSubview(tile);
    }
    for (double y : { quickBtnh, 2 * quickBtnh }) {
        auto line = UI::View::make({ 0, y, W, 0.5 });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        functionView->addSubview(line);
    }
    for (double x : { btnw, 2 * btnw }) {
        auto line = UI::View::make({ x, 0, 0.5, 2 * quickBtnh });
        line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
        functionView->addSubview(line);
    }
    auto notice = UserCenterParts::healthNoticeBox(2 * quickBtnh, W);
    functionView->addSubview(notice);
    functionView->setFrame({ 0, functionView->frame().y(), W, notice->frame().height() + 2 * quickBtnh });
}

void CenterView::addBottomBar()
{
    const double W = UI::Screen::main().width();
    auto bar = UI::View::make({ 0, frame().height() - 55, W, 55 });
    bar->setBackgroundColor(Gfx::Color::whiteColor());
    addSubview(bar);
    auto line = UI::View::make({ 0, 0, W, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEFEFEF));
    bar->addSubview(line);
    auto close = centerButton(*this, { (W - 55) / 2, 15, 55, 25 }, &CenterView::blackViewClick);
    auto arrow = UI::ImageView::make({ 15, 0, 25, 25 });
    arrow->setImage(UI::Image::named("bt_down1"));
    close->addSubview(arrow);
    bar->addSubview(close);
    auto contact = centerButton(*this, { W - 95, 15, 75, 25 }, &CenterView::to_service);
    contact->layer().setCornerRadius(12.5);
    contact->layer().setBorderWidth(1);
    contact->layer().setBorderColor(ToolClass::colorWithHex(0xEEEEEE));
    contact->setTitle(Fnd::Str(centerHomeText(54)));
    contact->setTitleColor(ToolClass::colorWithHex(0x333333));
    contact->titleLabel()->setFont(Gfx::Font::system(13));
    bar->addSubview(contact);
}

// ---- Data

void CenterView::getUserInfo()
{
    std::weak_ptr<CenterView> weak = sharedAs<CenterView>();
    UserApi::getUserInfo(
        [weak](const Fnd::Json& reply) {
            auto user = TempData::getuserdata();
            if (UserCenterParts::isOk(reply) && user) {
                UserHelper::applyUserInfo(*user, reply["data"]);
                TempData::setuserdata(user);
                if (auto self = weak.lock())
                    self->goldLab->setText(user->pingtaibi);
                return;
            }
            TempData::setuserdata(nullptr);
            if (auto self = weak.lock())
                self->userModel = nullptr;
        },
        [weak](const Fnd::Json&) {
            Fnd::log("login");
            TempData::setuserdata(nullptr);
            if (auto self = weak.lock())
                self->userModel = nullptr;
        },
        [](const HTTPError&) { });
}

void CenterView::getMsgNum()
{
    DBHelper database;
    database.inittables();
    auto rows = database.getTypeMsg(1, userModel ? userModel->uid : 0);
    int unread = 0;
    while (rows.next())
        unread += rows.intForColumn("read") == 0 ? 1 : 0;
    database.close();
    msgNumLab->setHidden(unread == 0);
    msgNumLab->setText(Fnd::Str(unread >= 100 ? std::string("99+") : Fnd::format("%d", unread)));
}

// ---- Closing, install and share

void CenterView::blackViewClick()
{
    auto self = sharedAs<CenterView>();
    UI::View::animate(0.25, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void CenterView::installDecision(UI::View& host)
{
    auto& app = AppDelegate::shared();
    if (!centerEmpty(app.installUrlTestFightApp) || !centerEmpty(app.installUrlPersonSignApp)) {
        Fnd::NotificationCenter::defaultCenter().post("popSignViewNotification", nullptr,
            Fnd::Json::object({ { "imgUrl", "" }, { "downloadUrl", "" } }));
        return;
    }
    host.addSubview(InstallToolView::make(host.bounds()));
}

void CenterView::installTool()
{
    if (auto root = AppDelegate::shared().kbVC)
        installDecision(*root->view());
    else
        installDecision(*this);
}

void CenterView::push(const std::shared_ptr<UI::ViewController>& screen)
{
    ToolClass::pushVC(screen);
    blackViewClick();
}

void CenterView::festivalClick()
{
    blackViewClick();
    const Fnd::Json festival = TempData::getFestivalData();
    JumpToAppointVC::jumpToAppointVC(Fnd::Str(ToolClass::dataChangeString(festival["page_type"])), festival["param"], Fnd::Str(""));
}

void CenterView::maskClick()
{
    blackViewClick();
    sharePanel.hide();
}

// ---- Navigation

void CenterView::to_login() { JumpToAppointVC::home_to_login(); }

void CenterView::to_btGuide() { push(GameGuideVC::make()); }

void CenterView::to_act() { push(ActVC::make()); }

void CenterView::to_point()
{
    Fnd::UserDefaults::standard().setString("nowDate1", Fnd::Str(centerToday()));
    if (pointTipLab) {
        pointTipLab->removeFromSuperview();
        pointTipLab.reset();
    }
    push(PointShopVC::make());
    blackViewClick();
}

void CenterView::to_set() { push(SettingVC::make()); }

