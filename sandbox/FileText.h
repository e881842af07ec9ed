#pragma once

#include <filesystem>
#include <string>

namespace Sandbox {

// The whole content of a file of the sandbox's own data; throws std::runtime_error naming the
// file when it cannot be read.
std::string fileText(const std::filesystem::path& path);

}
