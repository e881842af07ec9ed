#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"

#include <memory>

namespace UI {
class ScrollView;
}

// The gift-pack activity page "送648": the games of "hd_648" (first page), each with its icon,
// name and what it gives.
class Give648VC : public BaseVC {
public:
    UI_OBJECT(Give648VC, BaseVC)

    void viewDidLoad() override;
    void getGames();

    Fnd::Json gameAry;
    std::shared_ptr<UI::ScrollView> mainScroll;

private:
    void showGames();
};
