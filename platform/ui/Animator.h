#pragma once

#include "platform/ui/AnimationValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Fnd {
class Environment;
class RunLoop;
class Timer;
class BusyToken;
}

namespace UI {

class Layer;
struct AnimationOptions;

// Drives the animations of the current environment: records the property changes made in a
// View::animate block as layer animations, stops them when they reach their end on the clock,
// and runs completions on a later loop turn. While an animation with an end runs, the run
// loop counts a transition in progress, so run-until-idle waits for it.
class Animator {
public:
    explicit Animator(Fnd::Environment&);
    ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // The animator of the current environment; null when there is none.
    static Animator* current();
    // The same without making one (teardown paths).
    static Animator* existing();

    // View::animate: opens a block, runs the changes, commits.
    void runBlock(double duration, double delay, const AnimationOptions& options, const std::function<void()>& changes,
        std::function<void(bool)> completion);
    void runWithoutAnimation(const std::function<void()>& changes);

    // Called by view setters inside a block: adds an animation of the key from → to.
    bool isRecording() const;
    void record(Layer& layer, const char* key, const AnimationValue& from, const AnimationValue& to);

    // A layer gained animations or changed its timing: checks the schedule again.
    void watch(const std::shared_ptr<Layer>& layer);
    void timingChanged();

    // Stops the animations that reached their end now (the timer's work).
    void tick();

    // Number of layers with animations (for tests).
    size_t watchedLayerCount() const { return m_layers.size(); }

private:
    struct Group;
    struct Block {
        std::shared_ptr<Group> group; // null: animations disabled
        double duration { 0 };
        double delay { 0 };
        AnimationCurve curve { AnimationCurve::EaseInOut };
    };

    void reschedule();
    static void groupMemberStopped(const std::shared_ptr<Group>& group, bool finished);
    static void finishGroupIfDone(const std::shared_ptr<Group>& group);

    Fnd::RunLoop& m_runLoop;
    std::vector<Block> m_blocks;
    std::vector<std::weak_ptr<Layer>> m_layers;
    std::shared_ptr<Fnd::Timer> m_timer;
    std::unique_ptr<Fnd::BusyToken> m_busy;
    double m_scheduledFor { 0 };
    std::uint64_t m_backgroundObserver { 0 };
};

}
