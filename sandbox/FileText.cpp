/*
 * Reads a file whole through AtomicFile and turns an empty result into an exception naming the
 * path.
 */
#include "sandbox/FileText.h"

#include "platform/foundation/AtomicFile.h"

#include <stdexcept>

namespace Sandbox {

std::string fileText(const std::filesystem::path& path)
{
    auto text = Fnd::AtomicFile::read(path);
    if (!text)
        throw std::runtime_error("sandbox: cannot read " + path.string());
    return std::move(*text);
}

}
