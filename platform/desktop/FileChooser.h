#pragma once

#include <functional>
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

// Receives a chooser's answer on a later turn of the main run loop, never inside the call that
// opened it.
using FileChoiceCompletion = std::function<void(FileChoice choice)>;

}
