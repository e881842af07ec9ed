/*
 * Shows the settings rows and carries out the action of the one tapped. viewDidLoad builds a
 * dictionary per row, resetList gathers the listed ones into setAry, and the table reads setAry
 * alone for its count, cells and taps. A tap is matched by the row's "vc" text, not its position,
 * and either pushes a screen or starts an action here. A change to a row therefore has to go into
 * its dictionary, then through resetList, then to a table reload, as clean does.
 */
#include "usercenter/SettingVC.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "api/transport/PlatformHosts.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "install/TrustVC.h"
#include "screenparts/install/VipDownloadFlow.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/services/VideoCache.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "usercenter/CooperateVC.h"
#include "usercenter/SettingCell.h"

UI_REGISTER_CLASS(SettingVC)

namespace {

constexpr const char* settingCellIdentifier = "SettingCell";

std::string settingUserCenterText(std::size_t index) { return textAt(LanguageManage::shared().userCenterTextData, index); }

std::string settingGameCenterText(std::size_t index) { return textAt(LanguageManage::shared().gameCenterTextData, index); }

}

// Counts what is on disk for pictures, plus the video cache; the picture loader's memory cache,
// which clean also empties, is not in the sum.
std::uint64_t SettingVC::cacheBytes() { return Svc::VideoCache::shared().totalCacheLength() + UI::ImageLoader::shared().diskCacheSize(); }

std::string SettingVC::cacheSizeText(std::uint64_t bytes)
{
    // 500,000 bytes give 0.5 and so "512.0K"; 2,500,000 give "2.5M"; 0 gives "0.0K".
    const double megabytes = static_cast<double>(bytes) / 1000000.0;
    if (bytes < 1000000)
        return Fnd::format("%.1fK", megabytes * 1024);
    return Fnd::format("%.1fM", megabytes);
}

void SettingVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(textAt(LanguageManage::shared().bindTextData, 36)));
    dict6 = SettingCell::rowData(settingUserCenterText(519), "提示未信任怎么办", "trust");
    dict7 = SettingCell::rowData(settingUserCenterText(187), "", "cooperate");
    dict1 = SettingCell::rowData("切换线路", "优选", "changeLine");
    // The size is worked out once, when the view loads; only clean changes the text afterwards.
    dict2 = SettingCell::rowData(settingUserCenterText(39), cacheSizeText(cacheBytes()), "cleanCache");
    dict3 = SettingCell::rowData(settingUserCenterText(40), Fnd::Bundle::main().shortVersion(), "checkUpdate");
    dict5 = SettingCell::rowData("微信支付插件", "Zentho游戏收银台", "cashier");
    cashierRow = dict5;
    // The list has to be filled before initSubview gives the table its data source.
    resetList();
    initSubview();
}

// The order here is the order on screen. It can change freely, since didSelectRowAtIndexPath goes
// by "vc".
void SettingVC::resetList() { setAry = Fnd::Json::array({ dict6, dict7, dict1, dict2, dict3 }); }

void SettingVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The bar is shown on each appearance, because the screen before or above this one may have
    // hidden it.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void SettingVC::initSubview()
{
    // The table belongs to this screen, so it gets a weak reference as data source and delegate; a
    // strong one could keep both alive.
    std::weak_ptr<SettingVC> weak = sharedAs<SettingVC>();
    setTable = UI::TableView::make(view()->bounds(), UI::TableViewStyle::Plain);
    SettingCell::styleTable(*setTable);
    setTable->setRowHeight(48);
    setTable->setDataSource(weak);
    setTable->setDelegate(weak);
    view()->addSubview(setTable);
}

std::int64_t SettingVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(setAry.size()); }

std::shared_ptr<UI::TableViewCell> SettingVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    return SettingCell::filledCell(table, settingCellIdentifier, setAry, indexPath.row);
}

void SettingVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // A negative row turns into a huge unsigned number, so the one test below rejects it as well
    // as a row past the end.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= setAry.size())
        return;
    // These texts must match the ones given to rowData in viewDidLoad; a row with an unknown "vc"
    // is deselected and does nothing more.
    const std::string vc = ToolClass::dataChangeString(setAry[row]["vc"]);
    auto navigation = navigationController();
    if (vc == "trust") {
        if (navigation)
            navigation->pushViewController(TrustVC::make(), true);
    } else if (vc == "cooperate") {
        if (navigation)
            navigation->pushViewController(CooperateVC::make(), true);
    } else if (vc == "changeLine") {
        changeLine();
    } else if (vc == "cleanCache") {
        clean();
    } else if (vc == "checkUpdate") {
        checkUpdate();
    }
}

void SettingVC::changeLine()
{
    const Fnd::Str status(settingGameCenterText(1));
    ProgressHUD::shared().show(status);
    // The callbacks capture the text by value and not the screen, so a reply may arrive after the
    // user has left the page. A failure takes the progress display away without a message.
    UserApi::changeNetLine([status](const Fnd::Json&) { ProgressHUD::shared().showSuccess(status, 1); },
        [](const HTTPError&) { ProgressHUD::shared().dismiss(); });
}

void SettingVC::clean()
{
    auto& loader = UI::ImageLoader::shared();
    loader.clearDisk();
    loader.clearMemory();
    Svc::VideoCache::shared().deleteAllCaches();
    // Measured again after the deletions, so the toast reports what really remains: 2,500,000
    // bytes left would show the row's title followed by "(2.5M)".
    const std::uint64_t left = cacheBytes();
    if (left != 0)
        ToolClass::showMessage(Fnd::Str(settingUserCenterText(39) + "(" + cacheSizeText(left) + ")"));
    else
        ToolClass::showMessage(Fnd::Str(settingGameCenterText(2)));
    dict2.set("msg", Fnd::Json("0.0K"));
    // Cells are filled from setAry, so it is rebuilt from the changed dict2 before the table
    // reloads.
    resetList();
    if (setTable)
        setTable->reloadData();
}

void SettingVC::checkUpdate()
{
    auto& app = AppDelegate::shared();
    // Equal builds count as up to date and go to the toast at the end.
    if (Fnd::Json(Fnd::Bundle::main().buildVersion()).intValue() < app.versionNumberNew) {
        const std::string& address = app.versionNewUrl1;
        // The address is handed to the system to open, so it must first pass as an install link of
        // the platform. A refused one is only logged: no toast appears, and the user isn't told
        // that the app is up to date.
        if (!PlatformHosts::isAcceptedInstallLink(address)) {
            Fnd::log("update address refused: not an install link of the platform");
            return;
        }
        Fnd::Application::shared().openURL(address);
        return;
    }
    ToolClass::showMessage(Fnd::Str(settingGameCenterText(3)));
}

void SettingVC::installCashier()
{
    // Outside the member edition the manifest address comes from the configuration, with
    // defaultCashierManifest as the fallback, and is loaded through this screen's view.
    if (!ApiFunc::isAppTypeVip()) {
        InstallLink::loadHidden(Fnd::Config::shared().text(cashierManifestKey, defaultCashierManifest), view(), "cashier plug-in");
        return;
    }
    auto carrier = VipDownloadFlow::screenCarrier(*this, VipDownloadFlow::Variant::Cashier, Fnd::Str(VipDownloadFlow::cashierGameId));
    // Set before the carrier is moved into getDownloadInfo1, after which it must not be used here.
    carrier.okQuestion = VipDownloadFlow::OkQuestion::None;
    VipDownloadFlow::getDownloadInfo1(std::move(carrier));
}
