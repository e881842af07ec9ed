/*
 * Forwards to the platform's indicator while keeping its own state and counters. The timed
 * variants show first and call dismissAfter second, so the generation captured there is the one
 * their own show produced.
 */
#include "kernel/util/ProgressHUD.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/BusyIndicator.h"

ProgressHUD& ProgressHUD::shared()
{
    return Fnd::Environment::current().get<ProgressHUD>();
}

void ProgressHUD::show() { show(Fnd::Str()); }

void ProgressHUD::show(const Fnd::Str& status)
{
    ++m_generation;
    m_visible = true;
    ++m_shows;
    Svc::BusyIndicator::shared().show(status);
}

void ProgressHUD::showSuccess(const Fnd::Str& status, double delay)
{
    show(status);
    dismissAfter(delay);
}

void ProgressHUD::showError(const Fnd::Str& status, double delay)
{
    ++m_generation;
    m_visible = true;
    ++m_shows;
    Svc::BusyIndicator::shared().showError(status);
    dismissAfter(delay);
}

void ProgressHUD::dismissAfter(double delay)
{
    const unsigned generation = m_generation;
    Fnd::RunLoop::main().dispatchAfter(delay, [this, generation] {
        // A later show or dismiss has changed the number, which makes this callback lapse.
        if (generation == m_generation && m_visible)
            dismiss();
    });
}

void ProgressHUD::dismiss()
{
    // Raised here too, so a pending delayed dismissal does not count as a second one.
    ++m_generation;
    m_visible = false;
    ++m_dismissals;
    Svc::BusyIndicator::shared().dismiss();
}
