// The client process. For now it starts headless, prints its data folder and exits.

#include "platform/foundation/Environment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::filesystem::path defaultDataDir()
{
    if (const char* state = std::getenv("XDG_DATA_HOME"); state && *state)
        return std::filesystem::path(state) / "zentho";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/zentho";
    return std::filesystem::temp_directory_path() / "zentho";
}

void printUsage(std::FILE* out)
{
    std::fprintf(out,
        "usage: zentho [--data-dir DIR] [--help]\n"
        "  --data-dir DIR   the client's data folder (default: ~/.local/share/zentho)\n"
        "  --help           print this help\n");
}

}

int main(int argc, char** argv)
{
    std::filesystem::path dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
            continue;
        }
        std::fprintf(stderr, "zentho: unknown or incomplete option '%s'\n", argv[i]);
        printUsage(stderr);
        return 2;
    }

    Fnd::Environment environment({ .dataDir = dataDir, .resourceDir = ZENTHO_RESOURCE_DIR });
    std::printf("zentho: data folder %s\n", environment.dataDir().c_str());
    return 0;
}
