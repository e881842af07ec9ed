#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string_view>

namespace UI {
class Button;
}

// One trial-play task. The page itself is still to be built; the router opens it. Its
// download button installs the task's game: the member download in the member edition,
// else the install tip with the game's install link in a hidden web view (or the game's
// download error as a toast).
class TrailPlayDetailVC : public BaseVC {
public:
    UI_OBJECT(TrailPlayDetailVC, BaseVC)

    void setTid(int value) { tid = value; }
    void viewDidLoad() override;

    // The trial's id.
    int tid { 0 };
    // The task's game record ("gameid", "client_type", "is_ios_lost", "game_download_url",
    // "game_download_error").
    Fnd::Json gameDict { Fnd::Json::object() };
    void setGameDict(Fnd::Json dict) { gameDict = std::move(dict); }

    std::shared_ptr<UI::Button> downBtn;
    void downGame();
    // The member download of the task's game (its id is not queued).
    void getDownloadInfo1();
};
