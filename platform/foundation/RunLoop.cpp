/*
 * Runs blocks, timers and sources in turns on one thread, while mutex-guarded queues take work
 * from others. A turn, runOnce(), runs the main queue, the due timers and the sources, and one
 * idle block only when none of those did anything. The run, settle and advance functions repeat
 * turns until their own condition holds, with waitForWork() as the sleep between turns. Timer
 * entries have no lock, so dispatchAfter() only parks its block, and the loop's thread turns it
 * into a timer later.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoopSource.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Waiter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace Fnd {

namespace {
// Turns run at one instant before advance() gives up on a loop that never settles.
constexpr int runLoopMaxTurnsPerInstant = 100000;
std::atomic<double> runLoopIdleLimit { RunLoop::defaultIdleLimit };
}

void RunLoop::setIdleLimit(double seconds)
{
    // Zero, a negative number or NaN leaves the limit as it was.
    if (seconds > 0)
        runLoopIdleLimit = seconds;
}

double RunLoop::idleLimit() { return runLoopIdleLimit; }

RunLoop::RunLoop(Environment& environment)
    : m_environment(environment)
    , m_clock(environment.get<Clock>())
    , m_waiter(std::make_shared<Waiter>())
{
}

RunLoop::~RunLoop()
{
    m_sources.clear();
    // Release every timer's block and target; blocks may call back into us while they go.
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (auto& entry : entries) {
        // Detached before it is invalidated, so a timer that someone else still holds keeps no
        // pointer to a loop that is gone.
        entry.timer->m_runLoop = nullptr;
        entry.timer->invalidate();
    }
    entries.clear();
    // The queues are emptied into locals, which are destroyed after the lock is released: what a
    // block captured may queue more work as it goes, and that takes m_queueMutex.
    std::deque<Block> queue;
    std::vector<PendingAfter> afters;
    std::deque<Block> idle;
    idle.swap(m_idleQueue);
    {
        std::lock_guard lock(m_queueMutex);
        queue.swap(m_mainQueue);
        afters.swap(m_pendingAfters);
    }
}

RunLoop& RunLoop::main() { return Environment::current().get<RunLoop>(); }

void RunLoop::enterTracking() { ++m_trackingDepth; }

void RunLoop::leaveTracking()
{
    if (m_trackingDepth == 0) {
        log("RunLoop: leaveTracking without enterTracking");
        return;
    }
    --m_trackingDepth;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode)
{
    if (!timer || !timer->isValid())
        return;
    if (timer->m_runLoop && timer->m_runLoop != this) {
        log("RunLoop: a timer cannot join a second run loop");
        return;
    }
    for (auto& entry : m_entries) {
        if (entry.timer == timer) {
            // A timer added again keeps its single entry and its place in the order; the new mode
            // joins the earlier ones instead of replacing them.
            entry.modes = static_cast<RunLoopMode>(static_cast<std::uint8_t>(entry.modes) | static_cast<std::uint8_t>(mode));
            return;
        }
    }
    timer->m_runLoop = this;
    m_entries.push_back({ timer, mode, m_nextOrder++, nullptr, {} });
}

void RunLoop::removeTimer(const Timer* timer)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [timer](const Entry& entry) { return entry.timer.get() == timer; });
    if (found == m_entries.end())
        return;
    // Destroy the entry (and what it keeps: the target of a perform) outside the vector.
    Entry removed = std::move(*found);
    m_entries.erase(found);
}

void RunLoop::performAfterDelay(std::shared_ptr<const void> target, std::string selector, double delay, Block action, RunLoopMode mode)
{
    auto timer = Timer::make(delay, false, [action = std::move(action)](Timer&) {
        if (action)
            action();
    });
    // The date is counted from the loop's own clock, and a negative delay counts as zero.
    timer->setFireDate(m_clock.now() + std::max(delay, 0.0));
    timer->m_runLoop = this;
    // Entered directly rather than through addTimer(), since the entry also carries the target and
    // selector that the cancel functions look for. The target is kept alive for as long as the
    // entry exists.
    m_entries.push_back({ std::move(timer), mode, m_nextOrder++, std::move(target), std::move(selector) });
}

void RunLoop::cancelPerform(const void* target, std::string_view selector)
{
    // Collected first, so that m_entries is not being walked if invalidate() leads to a change in
    // it. The shared pointers keep the timers alive meanwhile.
    std::vector<std::shared_ptr<Timer>> cancelled;
    for (auto& entry : m_entries) {
        if (entry.target && entry.target.get() == target && entry.selector == selector)
            cancelled.push_back(entry.timer);
    }
    for (auto& timer : cancelled)
        timer->invalidate();
}

void RunLoop::cancelPerforms(const void* target)
{
    std::vector<std::shared_ptr<Timer>> cancelled;
    for (auto& entry : m_entries) {
        // Plain timers have no target; without the first test a null argument would match and
        // cancel all of them.
        if (entry.target && entry.target.get() == target)
            cancelled.push_back(entry.timer);
    }
    for (auto& timer : cancelled)
        timer->invalidate();
}

int RunLoop::pendingPerforms(const void* target, std::string_view selector) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.target && entry.target.get() == target && entry.selector == selector && entry.timer->isValid();
    }));
}

void RunLoop::dispatchAsync(Block block)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_mainQueue.push_back(std::move(block));
    }
    // Called with the lock released, because wake() takes m_queueMutex itself.
    wake();
}

void RunLoop::dispatchAfter(double delay, Block block)
{
    // The date is fixed at the call, not when the loop picks the block up: at clock 10 with a
    // delay of 2 it is 12, even if the loop first sees it at 11.
    double fireDate = m_clock.now() + std::max(delay, 0.0);
    {
        std::lock_guard lock(m_queueMutex);
        m_pendingAfters.push_back({ fireDate, std::move(block) });
    }
    wake();
}

// The idle queue has no lock and nothing is woken, so this is for the loop's own thread only,
// unlike dispatchAsync().
void RunLoop::whenIdle(Block block)
{
    if (block)
        m_idleQueue.push_back(std::move(block));
}

bool RunLoop::runIdleBlock()
{
    if (!hasIdleWork())
        return false;
    // Taken off the queue before it runs, so a block that runs a nested loop does not meet itself
    // again at the front.
    Block block = std::move(m_idleQueue.front());
    m_idleQueue.pop_front();
    block();
    return true;
}

void RunLoop::takePendingAfters()
{
    // Swapped out so that the timers are made and added without holding the lock.
    std::vector<PendingAfter> afters;
    {
        std::lock_guard lock(m_queueMutex);
        afters.swap(m_pendingAfters);
    }
    for (auto& after : afters) {
        auto timer = Timer::make(0, false, [block = std::move(after.block)](Timer&) {
            if (block)
                block();
        });
        // Replaces the zero delay with the date noted by dispatchAfter(); a date already past
        // makes the timer due at once.
        timer->setFireDate(after.fireDate);
        addTimer(timer, RunLoopMode::Common);
    }
}

BusyToken RunLoop::beginBusy(BusyKind kind, std::string what)
{
    std::lock_guard lock(m_queueMutex);
    auto id = m_nextBusyId++;
    m_busy.emplace(id, std::make_pair(kind, std::move(what)));
    return BusyToken(this, id);
}

void RunLoop::endBusy(std::uint64_t id)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_busy.erase(id);
    }
    // Lets a loop asleep in runUntilQuiet() look again at whether anything is still busy.
    wake();
}

int RunLoop::busyCount(BusyKind kind) const
{
    std::lock_guard lock(m_queueMutex);
    return static_cast<int>(std::count_if(m_busy.begin(), m_busy.end(), [kind](const auto& item) { return item.second.first == kind; }));
}

bool RunLoop::runMainQueue()
{
    std::size_t count;
    {
        std::lock_guard lock(m_queueMutex);
        count = m_mainQueue.size();
    }
    // Only the blocks queued before this turn: a block that queues another runs it next turn.
    for (std::size_t i = 0; i < count; ++i) {
        Block block;
        {
            // Locked only while a block is taken, never while it runs, so that the block can call
            // dispatchAsync().
            std::lock_guard lock(m_queueMutex);
            // The queue can be shorter than counted when an earlier block ran a nested loop that
            // emptied it.
            if (m_mainQueue.empty())
                break;
            block = std::move(m_mainQueue.front());
            m_mainQueue.pop_front();
        }
        if (block)
            block();
    }
    return count > 0;
}

bool RunLoop::fireDueTimers()
{
    takePendingAfters();
    // One reading serves the whole pass: a timer that a handler moves to a later date waits for
    // another turn.
    double now = m_clock.now();
    auto mode = currentMode();
    struct Due {
        double fireDate;
        std::uint64_t order;
        std::shared_ptr<Timer> timer;
    };
    // A list apart from m_entries, which handlers may change while the timers fire.
    std::vector<Due> due;
    for (auto& entry : m_entries) {
        if (entry.timer->isValid() && runLoopModeIncludes(entry.modes, mode) && entry.timer->fireDate() <= now)
            due.push_back({ entry.timer->fireDate(), entry.order, entry.timer });
    }
    // Earlier dates go first and equal dates go by order of adding: (5.0, order 3), (4.5, order 7)
    // and (5.0, order 1) fire as 7, 1, 3.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.fireDate != b.fireDate ? a.fireDate < b.fireDate : a.order < b.order;
    });
    bool ran = false;
    for (auto& item : due) {
        auto& timer = *item.timer;
        // An earlier handler may have invalidated, moved or paused this one, or begun tracking.
        if (!timer.isValid() || timer.m_runLoop != this || timer.fireDate() > now)
            continue;
        // Searched afresh for each timer, as handlers may have moved or erased entries. The mode
        // is also asked again instead of using the one read at the start.
        auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.timer == item.timer; });
        if (entry == m_entries.end() || !runLoopModeIncludes(entry->modes, currentMode()))
            continue;
        timer.fireFromRunLoop(now);
        ran = true;
    }
    return ran;
}

bool RunLoop::runOnce()
{
    bool ran = runMainQueue();
    // The call stands on the left of || so that it is made even when the main queue already ran
    // something; the sources below follow the same pattern.
    ran = fireDueTimers() || ran;
    // A copy, so that a source may add another during its dispatch without upsetting the
    // iteration.
    auto sources = m_sources;
    for (auto& source : sources)
        ran = source->dispatch() || ran;
    if (!ran)
        ran = runIdleBlock();
    // The lines the turn logged go out together.
    Log::flush();
    return ran;
}

double RunLoop::nextDueTime()
{
    // Parked blocks become timers first, so a dispatchAfter() made since the last turn counts. The
    // result is infinity when no timer is waiting in the current mode.
    takePendingAfters();
    auto mode = currentMode();
    double next = std::numeric_limits<double>::infinity();
    for (auto& entry : m_entries) {
        if (entry.timer->isValid() && runLoopModeIncludes(entry.modes, mode))
            next = std::min(next, entry.timer->fireDate());
    }
    return next;
}

// Idle blocks are not counted here; callers that care about them ask hasIdleWork() as well.
bool RunLoop::hasWorkNow()
{
    {
        std::lock_guard lock(m_queueMutex);
        if (!m_mainQueue.empty())
            return true;
    }
    return nextDueTime() <= m_clock.now();
}

std::string RunLoop::busyReport() const
{
    std::string report;
    std::lock_guard lock(m_queueMutex);
    if (!m_mainQueue.empty())
        report += " " + std::to_string(m_mainQueue.size()) + " main-queue block(s) waiting;";
    for (auto& [id, item] : m_busy) {
        report += item.first == BusyKind::Transfer ? " transfer in flight"
            : item.first == BusyKind::Work         ? " worker job running"
                                                   : " transition running";
        if (!item.second.empty())
            report += " (" + item.second + ")";
        report += ";";
    }
    return report;
}

bool RunLoop::runUntilIdle(double realLimit) { return runUntilQuiet(realLimit, true); }

bool RunLoop::runUntilOnlyTransitions(double realLimit) { return runUntilQuiet(realLimit, false); }

// On a virtual clock, runs until only transitions are left, then moves time on to the next timer
// and repeats until the transitions have ended. A timer 0.25 s away gives a step of 0.25; with no
// timer at all the step is 1/60 s. On a real clock it simply waits for idle, transitions included.
bool RunLoop::settle(double virtualLimit)
{
    if (!m_clock.isVirtual())
        return runUntilIdle();
    double moved = 0;
    for (;;) {
        if (!runUntilOnlyTransitions())
            return false;
        if (busyCount(BusyKind::Transition) == 0)
            return true;
        double now = m_clock.now();
        double next = nextDueTime();
        double step = std::isfinite(next) ? next - now : 1.0 / 60;
        // Something is due already, so a turn is run before time moves. If that turn does nothing,
        // a step of 1/60 s keeps the loop from spinning at one instant.
        if (step <= 0) {
            if (runOnce())
                continue;
            step = 1.0 / 60;
        }
        // Checked before the move, so the steps taken here never add up to more than the limit.
        if (moved + step > virtualLimit)
            return false;
        advance(step);
        moved += step;
    }
}

bool RunLoop::runUntilQuiet(double realLimit, bool transitionsCount)
{
    // The limit is measured in host time, so it also ends a wait during which a virtual clock
    // stands still.
    double start = Clock::hostSeconds();
    for (;;) {
        runOnce();
        bool workNow = hasWorkNow();
        bool busy;
        {
            std::lock_guard lock(m_queueMutex);
            busy = std::any_of(m_busy.begin(), m_busy.end(),
                [transitionsCount](const auto& item) { return transitionsCount || item.second.first != BusyKind::Transition; });
        }
        if (!workNow && !busy && !hasIdleWork())
            return true;
        double elapsed = Clock::hostSeconds() - start;
        if (elapsed >= realLimit) {
            std::string report = busyReport();
            // Work that is due is either a queued block or a timer, so a report without a queue
            // entry names timers as the cause. The search depends on the wording used in
            // busyReport().
            if (workNow && report.find("main-queue") == std::string::npos)
                report += " timers keep falling due;";
            logWarning("RunLoop: not idle after " + std::to_string(realLimit) + " s of real time:" + report);
            return false;
        }
        if (workNow)
            continue;
        // With an idle block waiting the sleep is zero: the sources still get their look at the
        // descriptors, and the next turn can run the block.
        waitForWork(hasIdleWork() ? 0 : realLimit - elapsed);
    }
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realLimit)
{
    double start = Clock::hostSeconds();
    for (;;) {
        // A turn runs before the condition is first asked, even with a limit of zero.
        runOnce();
        if (done())
            return true;
        double left = realLimit - (Clock::hostSeconds() - start);
        if (left <= 0)
            return false;
        if (!hasWorkNow())
            waitForWork(hasIdleWork() ? 0 : left);
    }
}

void RunLoop::waitForWork(double limit)
{
    // A negative value means no limit. The shortest of the limit, the next timer and the sources'
    // wishes wins: a limit of 5, a timer due in 2 and a source allowing 0.5 give 0.5, while a
    // limit of -1 with only that timer gives 2.
    double wait = limit;
    if (!m_clock.isVirtual()) {
        double next = nextDueTime();
        if (std::isfinite(next)) {
            double due = std::max(0.0, next - m_clock.now());
            wait = wait < 0 ? due : std::min(wait, due);
        }
    }
    auto sources = m_sources;
    // The sources' descriptors join the wait; each source's part starts at its offset. Local,
    // as a source's finishWait may run a nested loop that waits too.
    std::vector<pollfd> descriptors;
    // Has one more element than there are sources, so each part ends where the next starts.
    // Sources adding 2, 0 and 1 descriptors give 0, 2, 2, 3, and the second one gets an empty
    // part.
    std::vector<std::size_t> starts;
    for (auto& source : sources) {
        starts.push_back(descriptors.size());
        double allowed = source->prepareToWait(descriptors);
        if (allowed >= 0)
            wait = wait < 0 ? allowed : std::min(wait, allowed);
    }
    starts.push_back(descriptors.size());
    // Its own reference, so setWaiter() cannot destroy the waiter during the wait, which runs
    // without the lock.
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard lock(m_queueMutex);
        waiter = m_waiter;
    }
    waiter->wait(wait, descriptors);
    std::span<const pollfd> seen(descriptors);
    for (std::size_t i = 0; i < sources.size(); ++i)
        sources[i]->finishWait(seen.subspan(starts[i], starts[i + 1] - starts[i]));
}

void RunLoop::addSource(std::shared_ptr<RunLoopSource> source)
{
    if (source)
        m_sources.push_back(std::move(source));
}

void RunLoop::advance(double seconds)
{
    if (!m_clock.isVirtual()) {
        log("RunLoop: advance needs the virtual clock");
        return;
    }
    // Written as a negation so that NaN is turned away too.
    if (!(seconds >= 0)) {
        log("RunLoop: advance by a negative time ignored");
        return;
    }
    double target = m_clock.now() + seconds;
    auto runEverythingDueNow = [this] {
        for (int turn = 0; hasWorkNow() || hasIdleWork(); ++turn) {
            if (turn == runLoopMaxTurnsPerInstant) {
                log("RunLoop: advance gave up on an instant that never settles");
                return;
            }
            runOnce();
        }
    };
    // Time goes from one due date to the next instead of straight to the target: from 0 to 3 with
    // timers at 1 and 2, the clock stops at 1, 2 and 3. Each handler sees its own time, and a
    // timer it adds within the span still fires.
    for (;;) {
        runEverythingDueNow();
        double now = m_clock.now();
        double next = nextDueTime();
        // After an instant that was given up on, next is not later than now, so the clock goes to
        // the target rather than trying that instant forever.
        if (next > now && next <= target) {
            m_clock.advanceTimeTo(next);
            continue;
        }
        if (now < target) {
            m_clock.advanceTimeTo(target);
            runEverythingDueNow();
        }
        break;
    }
}

void RunLoop::run()
{
    // A stop() that comes before run() ends it after one turn.
    while (!m_stopRequested) {
        runOnce();
        if (m_stopRequested)
            break;
        if (hasWorkNow())
            continue;
        waitForWork(hasIdleWork() ? 0 : -1);
    }
    // Cleared so that the loop can be run again. A stop() inside a nested run() therefore ends
    // only the inner one.
    m_stopRequested = false;
}

void RunLoop::stop()
{
    // Set before the wake, so that the loop finds the request when it comes out of its wait.
    m_stopRequested = true;
    wake();
}

void RunLoop::setWaiter(std::shared_ptr<Waiter> waiter)
{
    // A null argument brings back a plain Waiter, so m_waiter is never left empty.
    if (!waiter)
        waiter = std::make_shared<Waiter>();
    std::lock_guard lock(m_queueMutex);
    m_waiter = std::move(waiter);
}

void RunLoop::wake()
{
    // The waiter is called after the lock is released, so none of its own locking happens under
    // m_queueMutex.
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard lock(m_queueMutex);
        waiter = m_waiter;
    }
    if (waiter)
        waiter->wake();
}

}
