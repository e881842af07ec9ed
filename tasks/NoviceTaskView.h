#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
class ImageView;
}

// The novice task guide: a dark veil with a white card holding the task's tall guide picture
// and a close button counting down "关闭（10S）" to "关闭（1S）". Ten seconds after creation it
// reads "已了解" on blue and reports the task as done; `finishTask` runs once the server
// accepts. Closing earlier reports nothing. While shown, swipe-back of the screen on display is
// off. The running count-down keeps the pop-up alive until it is closed.
class NoviceTaskView : public UI::View {
public:
    UI_OBJECT_IDENTITY(NoviceTaskView, UI::View)

    static constexpr int countFrom = 10;

    // The owner passes its navigation controller's view bounds and adds the pop-up there.
    static std::shared_ptr<NoviceTaskView> initWithFrame(const Gfx::Rect& frame, std::int32_t tid);

    void setFinishTask(std::function<void()> block) { finishTask = std::move(block); }
    void closeView();
    // Starts the count-down; called once, at the end of initSubview.
    void timerEvent();

    std::int32_t type { 0 };
    std::function<void()> finishTask;
    const std::shared_ptr<UI::View>& backView() const { return m_backView; }
    const std::shared_ptr<UI::ImageView>& backImg() const { return m_backImg; }
    const std::shared_ptr<UI::Button>& closeBtn() const { return m_closeBtn; }
    const std::shared_ptr<Fnd::Timer>& timer() const { return m_timer; }

private:
    void initSubview();
    void countedDown();

    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::ImageView> m_backImg;
    std::shared_ptr<UI::Button> m_closeBtn;
    std::shared_ptr<Fnd::Timer> m_timer;
};
