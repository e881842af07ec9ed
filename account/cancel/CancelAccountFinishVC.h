#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string_view>

class NavView;

// The end of the cancellation: a picture, "注销成功" and "返回首页", under the see-through
// custom bar in place of the system one. Both ways out go back to the first screen of the
// navigation stack.
class CancelAccountFinishVC : public BaseVC {
public:
    UI_OBJECT(CancelAccountFinishVC, BaseVC)

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Puts the custom bar in place of the system navigation bar.
    void initBarManager();
    void submit();
    void back() override;

    std::shared_ptr<NavView> navView;
};
