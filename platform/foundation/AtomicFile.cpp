#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Fnd {

namespace {

bool atomicFileWriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

void atomicFileSyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new file of a name nobody else holds, next to `path`: created here (never an existing
// file, link or pipe at that name) and only the owner's until `write` sets its mode.
int atomicFileCreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary)
{
    static std::atomic<unsigned> counter { 0 };
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, "%s%x-%x%08x", AtomicFile::temporaryInfix, unsigned(::getpid()),
            counter.fetch_add(1), random());
        temporary = path;
        temporary += suffix;
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, mode_t mode)
{
    std::filesystem::path temporary;
    int fd = atomicFileCreateTemporary(path, temporary);
    if (fd < 0) {
        logError("AtomicFile: cannot create " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    // The mode of open() is filtered by the umask: set it before any byte is written.
    bool ok = ::fchmod(fd, mode) == 0 && atomicFileWriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        logError("AtomicFile: cannot write " + temporary.string() + ": " + std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logError("AtomicFile: cannot replace " + path.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Earlier versions wrote through "<file>.tmp": one a crash left is removed (not followed).
    auto stale = path;
    stale += ".tmp";
    ::unlink(stale.c_str());
    atomicFileSyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::read(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream contents;
    contents << stream.rdbuf();
    if (stream.bad())
        return std::nullopt;
    return std::move(contents).str();
}

}
