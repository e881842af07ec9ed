#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class TableView;
}

// "更多设置": device trust, business cooperation, line switch, cache clearing and the update
// check, one tappable row each. A sixth row, the cashier plug-in, is built but not listed.
class SettingVC : public BaseVC, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    UI_OBJECT(SettingVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initSubview();

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 48; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    // "app_init"; "切换成功" on any reply, for a second.
    void changeLine();
    // Empties the picture and video caches and toasts what is left (or "清理完成").
    void clean();
    // Opens the newer build's address, or toasts "已是最新版本".
    void checkUpdate();
    // The cashier plug-in row's action: the plug-in's install manifest, or the member download
    // of the plug-in in the member edition.
    void installCashier();

    // The picture loader's disk cache and the video cache, in bytes.
    static std::uint64_t cacheBytes();
    // "%.1fK" of bytes / 1,000,000 × 1024 below 1,000,000 bytes, else "%.1fM" of bytes / 1,000,000.
    static std::string cacheSizeText(std::uint64_t bytes);

    static constexpr const char* cashierManifestKey = "install.cashierManifest";
    static constexpr const char* defaultCashierManifest
        = "itms-services://?action=download-manifest&url=https://download.zentho.com/cashier/manifest.plist";

    Fnd::Json dict6;
    Fnd::Json dict7;
    Fnd::Json dict1;
    Fnd::Json dict2;
    Fnd::Json dict3;
    Fnd::Json dict5;
    // The cashier plug-in row, not in setAry.
    Fnd::Json cashierRow;
    Fnd::Json setAry { Fnd::Json::array() };
    std::shared_ptr<UI::TableView> setTable;

private:
    void resetList();
};
