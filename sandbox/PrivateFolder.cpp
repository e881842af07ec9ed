/*
 * Makes folders with mode 0700, either new under a random name or at a given path that is then
 * checked.
 */
#include "sandbox/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Sandbox {

std::filesystem::path PrivateFolder::makeUnique(const std::filesystem::path& parent, const std::string& prefix)
{
    // mkdtemp replaces the six X in this string, which thereby becomes the new path.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("sandbox: cannot make a folder in " + parent.string() + ": " + std::strerror(errno));
    return pattern;
}

bool PrivateFolder::ensure(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // An existing folder gets the same check as a new one. lstat does not follow a symbolic link,
    // so a link fails the directory test.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

}
