/*
 * Reads the process's memory figures from /proc and works out which part belongs to the engines'
 * libraries. That part is the sum of two counts: pages mapped from library files, taken from
 * smaps, and zeroed data, found by walking the loaded objects and asking the kernel which pages
 * are resident. They do not overlap, since smaps lists the zeroed pages without a file path. Both
 * counts choose libraries by the same test, which needs noteClientLibraries() to have run before
 * an engine loads; with nothing noted, only the name prefixes decide.
 */
#include "app/TourMemory.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <link.h>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace ZenthoApp {

// A line "VmHWM:   53555 kB" gives 52.3: atof starts after the six characters of the label, skips
// the blanks and stops at the unit. If the file cannot be opened the loop never runs and the
// answer is -1.
double TourMemory::peakResidentMB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    }
    return -1;
}

bool TourMemory::resetPeak()
{
    // "5" resets the peak resident set (VmHWM) to the current one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream holds the text back until it is flushed, so only now can a refusal by the kernel
    // show in the stream's state.
    clear.flush();
    return static_cast<bool>(clear);
}

bool TourMemory::isEngineLibrary(std::string_view path)
{
    // The web engine (WebKitGTK, its JavaScript engine, GTK 3 and what only they load) and the
    // video player (libmpv, FFmpeg and its codecs).
    static constexpr std::array<std::string_view, 34> prefixes {
        "libwebkit2gtk", "libjavascriptcoregtk", "libgtk-", "libgdk-", "libgdk_pixbuf", "libsoup",
        "libgst", "libwpe", "libWPE", "libatk", "libatspi", "libepoxy", "libenchant", "libhyphen",
        "libwoff2", "libmanette", "libsecret", "libharfbuzz-icu", "libxslt", "liblcms2",
        "libmpv", "libavcodec", "libavformat", "libavutil", "libavfilter", "libavdevice",
        "libswscale", "libswresample", "libpostproc", "libplacebo", "libass", "libdav1d",
        "libvpx", "libx26",
    };
    // Keeps out mapped data files whose names happen to begin like a library's.
    if (!isLibrary(path))
        return false;
    // Only the file name is compared, and its beginning is enough: /usr/lib/libgstvideo.so matches
    // "libgst".
    auto name = path.substr(path.rfind('/') + 1);
    for (auto prefix : prefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

// Looks for ".so" anywhere in the file name, so a version number may follow it. A ".so" in a
// folder's name does not count, nor does a path without a slash.
bool TourMemory::isLibrary(std::string_view path)
{
    auto slash = path.rfind('/');
    return slash != std::string_view::npos && path.substr(slash + 1).find(".so") != std::string_view::npos;
}

namespace {

    // A mapping's first line in maps and smaps: "start-end perms offset dev inode [path]"; in
    // smaps its fields follow as "Name:   value kB". The path, empty for an anonymous mapping;
    // nothing for a field's line.
    std::optional<std::string_view> tourMappedPath(std::string_view line)
    {
        // Whichever comes first tells the lines apart. "Rss:   12 kB" has its colon before any
        // space and is a field; a mapping's line has a space after the address range, well before
        // the colon in its device number.
        auto colon = line.find(':');
        auto space = line.find(' ');
        if (space == std::string_view::npos || (colon != std::string_view::npos && colon < space))
            return std::nullopt;
        // A name such as [heap] has no slash and so counts as anonymous. The view returned points
        // into `line` and is good only until the caller reads the next one.
        auto path = line.find('/');
        return path == std::string_view::npos ? std::string_view() : line.substr(path);
    }

    // Shared by noteClientLibraries(), which fills it, and engineLibraryResidentMB(), which reads
    // it.
    std::set<std::string>& tourClientLibraries()
    {
        static std::set<std::string> libraries;
        return libraries;
    }

}

std::set<std::string> TourMemory::libraryPaths(std::istream& maps)
{
    std::set<std::string> paths;
    for (std::string line; std::getline(maps, line);) {
        if (auto path = tourMappedPath(line); path && isLibrary(*path))
            paths.emplace(*path);
    }
    return paths;
}

// Replaces any earlier note. If maps cannot be read the set ends up empty, and the figures fall
// back to the name prefixes.
void TourMemory::noteClientLibraries()
{
    std::ifstream maps("/proc/self/maps");
    tourClientLibraries() = libraryPaths(maps);
}

double TourMemory::engineLibraryResidentKB(std::istream& smaps, const std::set<std::string>& clientLibraries)
{
    double total = 0;
    // Set by each mapping's first line and kept for the fields below it. Two libmpv mappings with
    // Rss 400 and 40 followed by a heap with 9000 add up to 440.
    bool counting = false;
    for (std::string line; std::getline(smaps, line);) {
        if (auto path = tourMappedPath(line)) {
            // The check for an empty set matters: without it, having no note would make each
            // library count as an engine's.
            counting = isEngineLibrary(*path)
                || (!clientLibraries.empty() && isLibrary(*path) && !clientLibraries.contains(std::string(*path)));
            continue;
        }
        if (counting && line.rfind("Rss:", 0) == 0)
            total += std::atof(line.c_str() + 4);
    }
    return total;
}

double TourMemory::zeroedDataResidentKB(const std::function<bool(std::string_view path)>& picks)
{
    struct Range {
        uintptr_t start;
        uintptr_t end;
    };
    // dl_iterate_phdr takes a plain function pointer, so the lambda cannot capture; what it needs
    // travels through the data pointer in this struct.
    struct Search {
        const std::function<bool(std::string_view)>* picks;
        uintptr_t pageSize;
        std::vector<Range> ranges;
    } search { &picks, static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)), {} };
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            std::string path;
            // The main program is listed with an empty name, so its path comes from /proc. Library
            // names are resolved through symbolic links because the noted paths, read from maps,
            // are the real ones.
            if (info->dlpi_name && *info->dlpi_name) {
                char real[PATH_MAX];
                path = ::realpath(info->dlpi_name, real) ? real : info->dlpi_name;
            } else {
                char self[PATH_MAX];
                auto length = ::readlink("/proc/self/exe", self, sizeof self);
                path.assign(self, length > 0 ? static_cast<size_t>(length) : 0);
            }
            // Returning 0 passes over this object and lets the walk go on; any other value would
            // end it.
            if (!(*search.picks)(path))
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD || header.p_memsz <= header.p_filesz)
                    continue;
                // The page the file's data ends in is the file mapping's; the pages after it
                // are the anonymous mapping the loader zeroed.
                auto pageUp = [&](uintptr_t at) { return (at + search.pageSize - 1) & ~(search.pageSize - 1); };
                // With 4096-byte pages, file data ending at 0x5200 and memory at 0x9100 give
                // 0x6000 to 0xa000, four pages. When the zeroed part fits in the file's last page,
                // both round to the same address and nothing is added.
                uintptr_t start = pageUp(info->dlpi_addr + header.p_vaddr + header.p_filesz);
                uintptr_t end = pageUp(info->dlpi_addr + header.p_vaddr + header.p_memsz);
                if (end > start)
                    search.ranges.push_back({ start, end });
            }
            return 0;
        },
        &search);
    double total = 0;
    std::vector<unsigned char> resident;
    for (const auto& range : search.ranges) {
        // mincore fills one byte per page and defines only its lowest bit, hence the mask below.
        // It needs a page-aligned start, which the rounding above provides.
        resident.assign((range.end - range.start) / search.pageSize, 0);
        if (::mincore(reinterpret_cast<void*>(range.start), range.end - range.start, resident.data()) != 0)
            continue;
        for (auto page : resident)
            total += (page & 1) ? search.pageSize / 1024.0 : 0;
    }
    return total;
}

double TourMemory::engineLibraryResidentMB()
{
    std::ifstream smaps("/proc/self/smaps");
    if (!smaps)
        return 0;
    const auto& client = tourClientLibraries();
    double zeroed = zeroedDataResidentKB([&](std::string_view path) {
        return isEngineLibrary(path) || (!client.empty() && isLibrary(path) && !client.contains(std::string(path)));
    });
    return (engineLibraryResidentKB(smaps, client) + zeroed) / 1024;
}

}
