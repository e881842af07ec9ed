#pragma once

#include "kernel/Forward.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>

// The process-wide, in-memory holder of the current state: the logged-in user, the API
// endpoint and domain word, the festival theme, the invitation mode, the download-button
// colour, the in-game SDK hand-over text and a one-slot hand-over dictionary between
// screens. Nothing is persisted. One instance per Environment (`env.get<TempData>()`);
// the class methods read and write the instance of the current Environment. Main thread.
//
// Dictionaries that are "nil" hold Json Missing.
class TempData {
public:
    explicit TempData(Fnd::Environment&);
    TempData(const TempData&) = delete;
    TempData& operator=(const TempData&) = delete;

    static TempData& sharedview();

    // The logged-in user; null means logged out.
    static std::shared_ptr<UserModel> getuserdata();
    static void setuserdata(std::shared_ptr<UserModel> user);

    // One screen leaves a small dictionary, the next reads it and clears it.
    static Fnd::Json getcontrollerdata();
    static void setcontrollerdata(Fnd::Json data = Fnd::Json::missing());

    static int getInvitationData();
    static void setInvitationData(int value);

    static Fnd::Str getAppBaseURl();
    static void setAppBaseURL(Fnd::Str url);
    static void setAppBaseCentralURL(Fnd::Str word);

    static Fnd::Json getFestivalData();
    static void setFestivalData(Fnd::Json data = Fnd::Json::missing());

    static void setShareTypeData(Fnd::Json data = Fnd::Json::missing());

    void setBtn_color(Fnd::Str color) { btn_color = std::move(color); }
    void setContainer_icon(Fnd::Str icon) { container_icon = std::move(icon); }
    void setSdkStr(Fnd::Str text) { sdkStr = std::move(text); }

    std::shared_ptr<UserModel> model;
    Fnd::Json controllerdata { Fnd::Json::missing() };
    int invitationValue { 0 };
    Fnd::Str baseURL;
    Fnd::Str baseCentralURL;
    Fnd::Json festivalData { Fnd::Json::missing() };
    Fnd::Json shareData { Fnd::Json::missing() };
    // Six hexadecimal digits without "#"; copied into every GameModel made.
    Fnd::Str btn_color;
    Fnd::Str container_icon;
    Fnd::Str sdkStr;
};
