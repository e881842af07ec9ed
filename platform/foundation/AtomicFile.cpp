#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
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

}

std::filesystem::path AtomicFile::temporaryPath(const std::filesystem::path& path)
{
    auto temporary = path;
    temporary += ".tmp";
    return temporary;
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, mode_t mode)
{
    auto temporary = temporaryPath(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        logError("AtomicFile: cannot create " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    // The mode of open() is filtered by the umask and ignored for an existing file.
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
