/*
 * Forwards to the platform's indicator and records a flag and two counts: show, show, dismiss
 * leaves isVisible false, with counts of 2 and 1.
 */
#include "core/util/BusyIndicator.h"

#include "platform/foundation/Environment.h"
#include "platform/services/BusyIndicator.h"

BusyIndicator& BusyIndicator::shared()
{
    return Fnd::Environment::current().get<BusyIndicator>();
}

void BusyIndicator::show() { show(Fnd::Str()); }

void BusyIndicator::show(const Fnd::Str& status)
{
    m_visible = true;
    ++m_shows;
    Svc::BusyIndicator::shared().show(status);
}

void BusyIndicator::dismiss()
{
    m_visible = false;
    ++m_dismissals;
    Svc::BusyIndicator::shared().dismiss();
}
