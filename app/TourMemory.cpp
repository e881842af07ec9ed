#include "app/TourMemory.h"

#include <array>
#include <cstdlib>
#include <fstream>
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
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return false;
    auto name = path.substr(slash + 1);
    if (name.find(".so") == std::string_view::npos)
        return false;
    for (auto prefix : prefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

double TourMemory::engineLibraryResidentKB(std::istream& smaps)
{
    double total = 0;
    bool counting = false;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line: "start-end perms offset dev inode [path]"; its fields follow
        // as "Name:   value kB".
        auto colon = line.find(':');
        auto space = line.find(' ');
        if (space != std::string::npos && (colon == std::string::npos || colon > space)) {
            auto path = line.find('/');
            counting = path != std::string::npos && isEngineLibrary(std::string_view(line).substr(path));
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
    return smaps ? engineLibraryResidentKB(smaps) / 1024 : 0;
}

}
