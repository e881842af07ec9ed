#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace UI {
class Button;
class NavigationController;
class ScrollView;
}

// The rebate FAQ card "常见问题" over a dimmed veil: the eight questions in a scrolling list.
// Its owner adds it to the navigation controller's view and opens the help page at the tapped
// question from `questionClick` (index 0-7; "查看全部" gives 0); "我知道了" only closes.
class RebateQuestionView : public UI::View {
public:
    UI_OBJECT(RebateQuestionView, UI::View)

    static constexpr int questionCount = 8;

    void initWithFrame(const Gfx::Rect& frame) override;

    std::function<void(int index)> questionClick;

    // What every owner does: the card over the navigation controller's view, a question
    // pushing the help page on its questions at that row.
    static std::shared_ptr<RebateQuestionView> showOver(const std::shared_ptr<UI::NavigationController>& navigation);

    // A question row (tag 100 + index).
    void btnClick(const UI::View& sender);
    void check();
    void close();

    const std::shared_ptr<UI::ScrollView>& listScroll() const { return m_listScroll; }

private:
    void initSubview();
    void answer(int index);

    std::shared_ptr<UI::ScrollView> m_listScroll;
};
