#pragma once

#include <filesystem>

namespace TestSupport {

// Expects the folder and every folder under it to be 0700 and every file under it 0600
// (symbolic links are not followed); returns how many files it checked.
int expectOwnerOnly(const std::filesystem::path& folder);

}
