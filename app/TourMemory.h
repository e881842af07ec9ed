#pragma once

#include <functional>
#include <istream>
#include <set>
#include <string>
#include <string_view>

namespace ZenthoApp {

// The tour's memory figures. The web engine's and the video player's libraries (and the
// toolkits they bring) map many pages of their own once loaded; those pages are not the
// client's growth, so the tour prints its peak also without them.
class TourMemory {
public:
    // The process's peak resident memory so far (VmHWM), in MB; negative when unknown.
    static double peakResidentMB();
    // Starts the peak over from the resident memory now; false when the kernel would not.
    static bool resetPeak();
    // The resident pages (kB) mapped from the web engine's and video player's libraries, read
    // from a /proc/PID/smaps listing: those known by name, and any other library not among
    // `clientLibraries` when that is given (what the engines bring besides: the graphics
    // driver and its compiler, speech voices, codecs).
    static double engineLibraryResidentKB(std::istream& smaps, const std::set<std::string>& clientLibraries = {});
    // The resident pages (kB) of the zeroed data (.bss) of the objects loaded in this process
    // whose real paths `picks` chooses (the program's own path included). That memory is
    // anonymous, so a smaps listing does not tell it from the heap.
    static double zeroedDataResidentKB(const std::function<bool(std::string_view path)>& picks);
    // The same two for this process, with the libraries noted by noteClientLibraries() as the
    // client's; 0 when /proc is not readable.
    static double engineLibraryResidentMB();
    // Notes the libraries this process maps now as the client's own (before either engine
    // loads): a library mapped later came with an engine.
    static void noteClientLibraries();
    // The paths of the libraries in a /proc/PID/maps (or smaps) listing.
    static std::set<std::string> libraryPaths(std::istream& maps);
    // Whether the mapped file (its path) is one of the engines' libraries by its name.
    static bool isEngineLibrary(std::string_view path);
    // Whether the mapped file (its path) is a shared library.
    static bool isLibrary(std::string_view path);
};

}
