/*
 * Looks up the shared clock in the current environment.
 */
#include "video/DanmakuClock.h"

#include "platform/foundation/Environment.h"

DanmakuClock& DanmakuClock::current() { return Fnd::Environment::current().get<DanmakuClock>(); }
