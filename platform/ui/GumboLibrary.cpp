#include "platform/ui/GumboLibrary.h"

#include "platform/foundation/SharedLibrary.h"

#include <gumbo.h>

// Every gumbo function HtmlRichText calls: its return type, name, parameters and arguments.
#define UI_GUMBO_FUNCTIONS(F)                                                                                          \
    F(GumboOutput*, gumbo_parse_with_options, (const GumboOptions* options, const char* buffer, size_t length),       \
        (options, buffer, length))                                                                                     \
    F(void, gumbo_destroy_output, (const GumboOptions* options, GumboOutput* output), (options, output))              \
    F(GumboAttribute*, gumbo_get_attribute, (const GumboVector* attributes, const char* name), (attributes, name))

namespace {

// The functions, then the default options (data).
enum UiGumboIndex { UI_GUMBO_FUNCTIONS(FND_LIBRARY_INDEX) uiGumboOptionsIndex, uiGumboCount };
const char* const uiGumboNames[] = { UI_GUMBO_FUNCTIONS(FND_LIBRARY_NAME) "kGumboDefaultOptions" };
void* uiGumbo[uiGumboCount];

}

// The forwarders: the definitions of the functions gumbo.h declares, so the linker needs no gumbo.
#define FND_LIBRARY_ADDRESSES uiGumbo
UI_GUMBO_FUNCTIONS(FND_LIBRARY_FORWARDER)
#undef FND_LIBRARY_ADDRESSES

namespace UI {

bool GumboLibrary::load(std::string* error)
{
    // The library's run-time name, as the package libgumbo1 installs it.
    static const std::string failure = Fnd::SharedLibrary::load("libgumbo.so.1", uiGumboNames, uiGumbo);
    if (!failure.empty() && error)
        *error = failure;
    return failure.empty();
}

const GumboOptions& GumboLibrary::defaultOptions()
{
    return *static_cast<const GumboOptions*>(uiGumbo[uiGumboOptionsIndex]);
}

}
