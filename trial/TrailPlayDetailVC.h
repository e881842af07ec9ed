#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string_view>
#include <vector>

class TaskCenterCell1;

namespace UI {
class Button;
class Label;
class ScrollView;
}

// One trial-play task from "trial_info": the task's row (icon, "试玩《name》", the highest
// reward), its introduction and its steps with their points. Its download button installs the
// task's game: the member download in the member edition, else the install tip with the game's
// install link in a hidden web view (or the game's download error as a toast).
class TrailPlayDetailVC : public BaseVC {
public:
    UI_OBJECT(TrailPlayDetailVC, BaseVC)

    void setTid(int value) { tid = value; }
    void viewDidLoad() override;
    void loginSuccess() override { getTrialInfo(); }

    // Asks for the task and shows it.
    void getTrialInfo();
    void showTrial(const Fnd::Json& data);

    // The trial's id.
    int tid { 0 };
    // The task's game record ("gameid", "client_type", "is_ios_lost", "game_download_url",
    // "game_download_error").
    Fnd::Json gameDict { Fnd::Json::object() };
    void setGameDict(Fnd::Json dict) { gameDict = std::move(dict); }

    std::shared_ptr<UI::Button> downBtn;
    std::shared_ptr<UI::ScrollView> contentView;
    std::shared_ptr<TaskCenterCell1> trialRow;
    std::shared_ptr<UI::Label> introLab;
    // One label pair per step: the step and its points.
    std::vector<std::shared_ptr<UI::Label>> stepLabs;
    void downGame();
    // The member download of the task's game (its id is not queued).
    void getDownloadInfo1();
};
