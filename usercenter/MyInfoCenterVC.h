#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <memory>

class MyGameVC;
class MyGiftVC;

namespace UI {
class Button;
class View;
}

// "我的游戏": the user's games and gifts side by side, two tabs over a paged area. Each child page
// loads (and asks for its list) the first time its tab is selected; `showType` (0 my games,
// 1 my gifts) picks the tab to open on, any other value none.
class MyInfoCenterVC : public BaseVC, public UI::ScrollViewDelegate {
public:
    UI_OBJECT(MyInfoCenterVC, BaseVC)

    void setShowType(std::int32_t type) { showType = type; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_myGame();
    void to_myGift();
    void scrollViewDidEndDecelerating(UI::ScrollView& scrollView) override;

    std::int32_t showType { 0 };
    std::shared_ptr<UI::View> lineView;
    std::shared_ptr<UI::ScrollView> mainScroll;
    std::shared_ptr<UI::Button> myGameBtn;
    std::shared_ptr<UI::Button> myGiftBtn;
    std::shared_ptr<MyGameVC> myGameVC;
    std::shared_ptr<MyGiftVC> myGiftVC;
};
