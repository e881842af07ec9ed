// The `zentho` command: answers --help and a wrong command line itself, loading nothing but
// the C library, and runs the client (zentho-client, beside it) for everything else, with the
// same arguments in the same process.

#include "app/AppOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    auto parsed = ZenthoApp::AppOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zentho: %s\n%s", parsed.error.c_str(), ZenthoApp::AppOptions::usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(ZenthoApp::AppOptions::usage(), stdout);
        return 0;
    }
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    auto client = (error ? std::filesystem::path(argv[0]) : self).parent_path() / "zentho-client";
    ::execv(client.c_str(), argv);
    std::fprintf(stderr, "zentho: cannot run %s: %s\n", client.c_str(), std::strerror(errno));
    return 127;
}
