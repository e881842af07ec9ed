/*
 * Answers from the device profile at each call; the orientation flag and the weak links to window
 * and responder are its own state.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"

namespace UI {

Screen::Screen(Fnd::Environment& environment)
    : m_environment(environment)
{
}

Screen& Screen::main() { return Fnd::Environment::current().get<Screen>(); }

Gfx::Rect Screen::bounds() const
{
    auto& profile = m_environment.get<Fnd::DeviceProfile>();
    // A 375 x 812 profile gives 812 x 375 here, so width() and fit() follow the turn too.
    if (m_landscape)
        return { 0, 0, profile.screenHeight(), profile.screenWidth() };
    return { 0, 0, profile.screenWidth(), profile.screenHeight() };
}

double Screen::scale() const { return m_environment.get<Fnd::DeviceProfile>().screenScale(); }

double Screen::statusBarHeight() const { return m_environment.get<Fnd::DeviceProfile>().statusBarHeight(); }

double Screen::bottomInset() const { return m_environment.get<Fnd::DeviceProfile>().bottomInset(); }

}
