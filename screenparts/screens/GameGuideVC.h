#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>

namespace UI {
class ScrollView;
}

// The beginner's guide: one long picture in a scroll view; the bottom 100 points of the
// picture (where its closing button is drawn) close the screen.
class GameGuideVC : public BaseVC {
public:
    UI_OBJECT(GameGuideVC, BaseVC)

    void viewDidLoad() override;

    const std::shared_ptr<UI::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

private:
    std::shared_ptr<UI::ScrollView> m_scrollView;
    std::shared_ptr<UI::Button> m_closeButton;
};
