/*
 * Creates the shared slots on first use, so start-up initialisers in other source files can fill
 * them in whatever order they run, and logs unfilled ones.
 */
#include "screenparts/router/ScreenOpeners.h"

#include "platform/foundation/Log.h"

#include <string>

ScreenOpeners& ScreenOpeners::shared()
{
    static ScreenOpeners openers;
    return openers;
}

void ScreenOpeners::logEmpty(const char* name)
{
    Fnd::log(std::string("screen openers: no screen for ") + name);
}
