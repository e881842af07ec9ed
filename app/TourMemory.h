#pragma once

#include <istream>
#include <string_view>

namespace ZenthoApp {

// The tour's memory figures. The web engine's and the video player's libraries (and the
// toolkits they bring) map many pages of their own once loaded; those pages are not the
// client's growth, so the tour prints its peak also without them.
class TourMemory {
public:
    // The process's peak resident memory so far (VmHWM), in MB; negative when unknown.
    static double peakResidentMB();
    // The resident pages (kB) mapped from the web engine's and video player's libraries, read
    // from a /proc/PID/smaps listing.
    static double engineLibraryResidentKB(std::istream& smaps);
    // The same for this process; 0 when /proc is not readable.
    static double engineLibraryResidentMB();
    // Whether the mapped file (its path) is one of those libraries.
    static bool isEngineLibrary(std::string_view path);
};

}
