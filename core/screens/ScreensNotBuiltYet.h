#pragma once

#include <span>

// The class names that the client opens by name whose screens are not built yet: opening one
// logs the name and shows nothing. The class-name test prints this list.
std::span<const char* const> screensNotBuiltYet();
