#include "app/TourMemory.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace ZenthoApp {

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
    if (!isLibrary(path))
        return false;
    auto name = path.substr(path.rfind('/') + 1);
    for (auto prefix : prefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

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
        auto colon = line.find(':');
        auto space = line.find(' ');
        if (space == std::string_view::npos || (colon != std::string_view::npos && colon < space))
            return std::nullopt;
        auto path = line.find('/');
        return path == std::string_view::npos ? std::string_view() : line.substr(path);
    }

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

void TourMemory::noteClientLibraries()
{
    std::ifstream maps("/proc/self/maps");
    tourClientLibraries() = libraryPaths(maps);
}

double TourMemory::engineLibraryResidentKB(std::istream& smaps, const std::set<std::string>& clientLibraries)
{
    double total = 0;
    bool counting = false;
    for (std::string line; std::getline(smaps, line);) {
        if (auto path = tourMappedPath(line)) {
            counting = isEngineLibrary(*path)
                || (!clientLibraries.empty() && isLibrary(*path) && !clientLibraries.contains(std::string(*path)));
            continue;
        }
        if (counting && line.rfind("Rss:", 0) == 0)
            total += std::atof(line.c_str() + 4);
    }
    return total;
}

double TourMemory::engineLibraryResidentMB()
{
    std::ifstream smaps("/proc/self/smaps");
    return smaps ? engineLibraryResidentKB(smaps, tourClientLibraries()) / 1024 : 0;
}

}
