#pragma once

#include "gamedetail/TypeGameDetailVC.h"
#include "screenparts/install/VipDownloadFlow.h"

#include <string>

namespace UI {
class WebView;
}

// The detail page of a discount game (type 2): its main button downloads the game; a related
// game opens the game detail page only when it is a discount game.
class ZKGameDetailVC : public TypeGameDetailVC {
public:
    UI_OBJECT(ZKGameDetailVC, TypeGameDetailVC)

    // Guards in order: login, then a silent collect, then the Android toast, the signed
    // install (tip and the install link with the app type), the repair toast, the install
    // link in a web view, or the download error.
    void downGame() override;
    // The signed-package request ("ios_vip_download"), through the member download that every
    // carrier shares; no control of the page starts it.
    void getDownloadInfo1();
    void handleDownloadInfo(const Fnd::Json& reply);
    // The signed-install address: the link with "app_type" added to its query.
    static std::string appTypeAddress(const std::string& link);

    // The last web view that loaded an install link.
    std::shared_ptr<UI::WebView> installWebView;

protected:
    Fnd::Str downTitle(const GameModel& game) const override;
    std::int32_t relatedGameType() const override { return 2; }

private:
    VipDownloadFlow::Carrier downloadCarrier();
};
