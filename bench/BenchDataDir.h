#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// A benchmark's data folder in the temporary folder, removed when it goes. Declared before the
// Environment that uses it, it goes after it: the caches the Environment writes as it ends
// (the font cache, the user defaults) find their folder still there.
struct BenchDataDir {
    explicit BenchDataDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("zentho-bench-" + name + "-" + std::to_string(::getpid())))
    {
    }
    ~BenchDataDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;

    std::filesystem::path path;
};
