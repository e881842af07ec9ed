/*
 * Forwards to the platform's busy indicator and keeps a visible flag and counts of shows and
 * dismissals beside it. Each show and dismissal raises a generation number, which a delayed
 * dismissal compares with the one it captured.
 */
#include "kernel/util/BusyIndicator.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/BusyIndicator.h"

BusyIndicator& BusyIndicator::shared()
{
    return Fnd::Environment::current().get<BusyIndicator>();
}

void BusyIndicator::show() { show(Fnd::Str()); }

void BusyIndicator::show(const Fnd::Str& status)
{
    ++m_generation;
    m_visible = true;
    ++m_shows;
    Svc::BusyIndicator::shared().show(status);
}

void BusyIndicator::showSuccess(const Fnd::Str& status, double delay)
{
    show(status);
    dismissAfter(delay);
}

void BusyIndicator::showError(const Fnd::Str& status, double delay)
{
    ++m_generation;
    m_visible = true;
    ++m_shows;
    Svc::BusyIndicator::shared().showError(status);
    dismissAfter(delay);
}

void BusyIndicator::dismissAfter(double delay)
{
    // If this captures 5 and another show makes the number 6 before the delay ends, the callback
    // does nothing and the newer status stays.
    const unsigned generation = m_generation;
    Fnd::RunLoop::main().dispatchAfter(delay, [this, generation] {
        if (generation == m_generation && m_visible)
            dismiss();
    });
}

void BusyIndicator::dismiss()
{
    ++m_generation;
    m_visible = false;
    ++m_dismissals;
    Svc::BusyIndicator::shared().dismiss();
}
