#pragma once

#include <string>
#include <vector>

namespace Desk {

// What a file chooser gave: whether one could open (else `message` says why), and the files the
// person chose (none when they cancelled).
struct FileChoice {
    bool available { false };
    std::vector<std::string> paths;
    std::string message;
};

}
