#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

// The text with &, <, >, " and ' written as HTML character references, for the sandbox's pages.
std::string htmlEscaped(std::string_view text);

}
