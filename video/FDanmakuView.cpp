/*
 * Flies waiting texts across the lanes. A repeating timer calls checkAndBiu, which counts the
 * lanes down and offers the due models to checkBoomAndBiuWith; that asks the delegate for a view
 * and animates it. Flying views stay in m_flying until their animation ends, which is also where
 * pausing and tap tests find them.
 */
#include "video/FDanmakuView.h"

#include "kernel/util/CALayerAnimate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "video/FDanmakuModelProtocol.h"
#include "video/FDanmakuViewProtocol.h"

#include <algorithm>

FDanmakuView::~FDanmakuView() { stopClock(); }

void FDanmakuView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    std::weak_ptr<FDanmakuView> weakSelf = sharedAs<FDanmakuView>();
    addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock())
            self->tapAt(recognizer.locationInView(self.get()));
    }));
}

void FDanmakuView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    clock();
    setClipsToBounds(true);
}

// The run loop keeps the timer alive and m_clock just observes it. Reusing a valid one prevents
// two timers from counting the lanes down twice as fast.
std::shared_ptr<Fnd::Timer> FDanmakuView::clock()
{
    if (auto running = m_clock.lock(); running && running->isValid())
        return running;
    std::weak_ptr<FDanmakuView> weakSelf = sharedAs<FDanmakuView>();
    auto timer = Fnd::Timer::make(tick, true, [weakSelf](Fnd::Timer& timer) {
        if (auto self = weakSelf.lock())
            self->checkAndBiu();
        else
            timer.invalidate();
    });
    Fnd::RunLoop::main().addTimer(timer, Fnd::RunLoopMode::Common);
    m_clock = timer;
    return timer;
}

void FDanmakuView::stopClock()
{
    if (auto running = m_clock.lock())
        running->invalidate();
    m_clock.reset();
}

void FDanmakuView::pause()
{
    // The flag is needed besides the stopped timer, because didMoveToSuperview can start the clock
    // again during a pause.
    m_isPause = true;
    for (auto& view : m_flying)
        CALayerAnimate::pauseAnimate(view->layer());
    stopClock();
}

void FDanmakuView::resume()
{
    m_isPause = false;
    for (auto& view : m_flying)
        CALayerAnimate::resumeAnimate(view->layer());
    clock();
}

void FDanmakuView::checkAndBiu()
{
    if (m_isPause)
        return;
    for (int lane = 0; lane < laneCount; ++lane) {
        // Clamped to exactly 0, since a lane counts as open when its wait is no longer above 0.
        m_laneWait[lane] = m_laneWait[lane] - tick > 0 ? m_laneWait[lane] - tick : 0;
        m_laneLeft[lane] = m_laneLeft[lane] - tick > 0 ? m_laneLeft[lane] - tick : 0;
    }
    // Sorting allows the loop to stop at the first model not yet due; a stable sort keeps equal
    // times in the order they were added.
    std::stable_sort(modelsArr.begin(), modelsArr.end(),
        [](const auto& a, const auto& b) { return a->beginTime() < b->beginTime(); });
    auto owner = delegate.lock();
    if (!owner)
        return;
    // Removal waits until after the loop, as erasing inside it would invalidate the iteration.
    std::vector<const FDanmakuModelProtocol*> launched;
    for (const auto& model : modelsArr) {
        if (model->beginTime() > owner->currentTime())
            break;
        if (checkBoomAndBiuWith(*model))
            launched.push_back(model.get());
    }
    std::erase_if(modelsArr,
        [&](const auto& model) { return std::find(launched.begin(), launched.end(), model.get()) != launched.end(); });
}

bool FDanmakuView::checkBoomAndBiuWith(const FDanmakuModelProtocol& model)
{
    auto owner = delegate.lock();
    if (!owner)
        return false;
    const double width = bounds().width();
    const double laneHeight = bounds().height() / laneCount;
    for (int lane = 0; lane < laneCount; ++lane) {
        if (m_laneWait[lane] > 0)
            continue;
        auto view = owner->danmakuViewWithModel(model);
        if (!view)
            return false;
        const double w = view->frame().width();
        const double speed = model.liveTime() > 0 ? (w + width) / model.liveTime() : 0;
        // Skips the lane if the new text would reach the left edge too early. With width 300, 3 s
        // left and speed 150 it would cover 450, so it must wait; at speed 100 it covers 300 and
        // may go.
        if (m_laneLeft[lane] * speed > width)
            continue;
        m_flying.push_back(view);
        // Time until the tail has entered: 100 wide at speed 100 blocks the lane for 1 s.
        m_laneWait[lane] = speed > 0 ? w / speed : 0;
        m_laneLeft[lane] = model.liveTime();
        const Gfx::Rect start { width, lane * laneHeight, w, view->frame().height() };
        view->setFrame(start);
        view->layer().setAmbientAnimations(true);
        addSubview(view);
        UI::AnimationOptions options;
        options.curve = UI::AnimationCurve::Linear;
        std::weak_ptr<FDanmakuView> weakSelf = sharedAs<FDanmakuView>();
        std::weak_ptr<UI::View> weakView = view;
        UI::View::animate(
            model.liveTime(), 0, options,
            [&] {
                view->setFrame({ -w, start.y(), start.width(), start.height() });
            },
            [weakSelf, weakView](bool) {
                // The locked pointer keeps the view alive while its parent and m_flying let go of
                // it.
                auto flown = weakView.lock();
                if (!flown)
                    return;
                flown->removeFromSuperview();
                if (auto self = weakSelf.lock())
                    std::erase(self->m_flying, flown);
            });
        return true;
    }
    return false;
}

void FDanmakuView::tapAt(Gfx::Point point)
{
    for (const auto& view : m_flying) {
        // Tests the drawn position, because the view's own frame was already set to the end point
        // when the animation began.
        if (view->layer().presentationFrame().contains(point)) {
            if (auto owner = delegate.lock())
                owner->danmuViewDidClick(view, point);
            return;
        }
    }
}
