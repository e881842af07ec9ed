/*
 * Ties the shell's registration in AppDelegate to its own lifetime, clearing it on destruction
 * only if still current.
 */
#include "shell/AppDelegateShell.h"

#include "platform/foundation/Environment.h"

AppDelegateShell::AppDelegateShell(Fnd::Environment& environment)
    : m_environment(environment)
    , m_app(environment.get<AppDelegate>())
{
    m_app.setShell(this);
}

AppDelegateShell::~AppDelegateShell()
{
    if (m_app.shell() == this)
        m_app.setShell(nullptr);
}
