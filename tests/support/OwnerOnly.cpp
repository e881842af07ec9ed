/*
 * Walks a folder tree and records a test failure for each entry open to more than its owner, going
 * on after a mismatch so that one run reports them all.
 */
#include "tests/support/OwnerOnly.h"

#include <gtest/gtest.h>

namespace TestSupport {

int expectOwnerOnly(const std::filesystem::path& folder)
{
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::symlink_status(folder).permissions() & perms::all, perms::owner_all) << folder;
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The link's own status, not its target's; otherwise the check below could not recognise a
        // link.
        auto status = entry.symlink_status();
        if (std::filesystem::is_symlink(status))
            continue;
        if (std::filesystem::is_directory(status)) {
            EXPECT_EQ(status.permissions() & perms::all, perms::owner_all) << entry.path();
        } else {
            // Whatever is neither a link nor a folder counts as a file.
            ++files;
            EXPECT_EQ(status.permissions() & perms::all, perms::owner_read | perms::owner_write) << entry.path();
        }
    }
    return files;
}

}
