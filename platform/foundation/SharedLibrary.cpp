/*
 * Opens a library at run time and resolves a list of names in it, handing a failure back as text.
 */
#include "platform/foundation/SharedLibrary.h"

#include <dlfcn.h>
#include <vector>

namespace Fnd {

std::string SharedLibrary::load(const char* file, std::span<const char* const> names, std::span<void*> addresses)
{
    void* library = ::dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return std::string("cannot load ") + file + ": " + ::dlerror();
    // Collected apart from the output, so a missing name returns before anything in `addresses` is
    // written.
    std::vector<void*> found;
    for (const char* name : names) {
        found.push_back(::dlsym(library, name));
        if (!found.back())
            return std::string(file) + " has no " + name;
    }
    for (size_t i = 0; i < found.size() && i < addresses.size(); ++i)
        addresses[i] = found[i];
    return {};
}

}
