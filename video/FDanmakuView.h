#pragma once

#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <vector>

class FDanmakuModelProtocol;
class FDanmakuViewProtocol;

namespace Fnd {
class Timer;
}

// Danmaku lanes: flies texts from the right edge to the left edge in five lanes, one 0.1-s
// clock (all run-loop modes) for all of them. A lane takes a text only when its last text has
// fully entered and the new one, at its own speed, cannot reach the left edge before the last
// has left. The clock holds the view weakly.
class FDanmakuView : public UI::View {
public:
    UI_OBJECT(FDanmakuView, UI::View)

    static constexpr int laneCount = 5;
    static constexpr double tick = 0.1;

    ~FDanmakuView() override;
    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    std::weak_ptr<FDanmakuViewProtocol> delegate;
    // Texts waiting to fly; the owner appends.
    std::vector<std::shared_ptr<FDanmakuModelProtocol>> modelsArr;

    void pause();
    void resume();
    bool isPause() const { return m_isPause; }
    // One tick of the clock.
    void checkAndBiu();
    // Launches the record in the first lane that takes it; false when none does.
    bool checkBoomAndBiuWith(const FDanmakuModelProtocol& model);

    const std::array<double, laneCount>& laneWaitTimeArr() const { return m_laneWait; }
    const std::array<double, laneCount>& laneLeftTimeArr() const { return m_laneLeft; }
    const std::vector<std::shared_ptr<UI::View>>& danmakuViewArr() const { return m_flying; }
    // The clock, started when none runs.
    std::shared_ptr<Fnd::Timer> clock();
    // The tap test: the first flying text (in launch order) whose drawn frame holds the point.
    void tapAt(Gfx::Point point);

private:
    void stopClock();

    std::array<double, laneCount> m_laneWait {};
    std::array<double, laneCount> m_laneLeft {};
    std::vector<std::shared_ptr<UI::View>> m_flying;
    std::weak_ptr<Fnd::Timer> m_clock;
    bool m_isPause { false };
};
