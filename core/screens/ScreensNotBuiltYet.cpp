#include "core/screens/ScreensNotBuiltYet.h"

// Every screen the client opens by name is built.
std::span<const char* const> screensNotBuiltYet() { return {}; }
