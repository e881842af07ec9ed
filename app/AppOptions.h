#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ZenthoApp {

// The command line of the client process.
struct AppOptions {
    bool help { false };
    std::filesystem::path dataDir; // empty: the default data folder
    double screenWidth { 375 };
    double screenHeight { 812 };
    bool tour { false };
    std::filesystem::path tourDir; // empty: a new folder under the data folder
    int tourRounds { 1 }; // walks of the tour in one process
    std::filesystem::path screenshot; // empty: none
    std::filesystem::path configFile; // empty: none
    bool verbose { false }; // debug lines on the terminal and in the log file
    bool firstFrame { false }; // exit once the first frame is rendered (start-up measurements)

    struct Parsed;
    // Parses the arguments after the program's name. A bad flag or value gives the error
    // text (one line, no usage).
    static Parsed parse(const std::vector<std::string>& arguments);
    static const char* usage();
};

struct AppOptions::Parsed {
    AppOptions options;
    std::string error; // empty when the command line is good
};

}
