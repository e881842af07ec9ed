/*
 * Checks how user icons are recognised, stored and served back. Leading bytes decide the picture
 * type, a store returns the address that holds the user id and a running number, and serving looks
 * that address up in the same database. The steps depend on each other, since the second store is
 * what makes the first address stop answering.
 */
#include "sandbox/Database.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/UserIcons.h"
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UserIconsTest : public SandboxTesting::AccountFixture { };

TEST_F(UserIconsTest, OnlyPicturesAreKeptAndOnlyTheirOwnAddressesServeThem)
{
    // Sixteen NUL bytes sit in the middle, so code that treats the picture as a C string would
    // lose the tail.
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(16, '\0') + "tail";
    EXPECT_EQ(Sandbox::UserIcons::pictureType(jpeg), "image/jpeg");
    EXPECT_EQ(Sandbox::UserIcons::pictureType(std::string("\x89PNG\r\n\x1A\n", 8) + "x"), "image/png");
    // The last entry has just the first two bytes of the JPEG start above, too few to count as
    // one.
    for (const char* other : { "", "GIF89a", "<html>", "\xFF\xD8" })
        EXPECT_FALSE(Sandbox::UserIcons::pictureType(other)) << other;

    server.withDatabase([&](Sandbox::Database& database) {
        const std::string first = Sandbox::UserIcons::store(database, 10001, jpeg, "image/jpeg", 4443);
        EXPECT_EQ(first, "https://web.sandbox.test:4443/upload/icon/10001/1.jpg");
        // The extra character makes the two pictures differ, so the body served below can be told
        // from the first one.
        const std::string second = Sandbox::UserIcons::store(database, 10001, jpeg + "2", "image/jpeg", 4443);
        EXPECT_EQ(second, "https://web.sandbox.test:4443/upload/icon/10001/2.jpg");
        auto served = Sandbox::UserIcons::serve(database, "/upload/icon/10001/2.jpg");
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.contentType, "image/jpeg");
        EXPECT_EQ(served.body, jpeg + "2") << "the bytes whole, NULs included";
        // Only the latest picture is kept; anything else is not found.
        for (const char* path : { "/upload/icon/10001/1.jpg", "/upload/icon/10002/1.jpg", "/upload/icon/10001/2.png",
                 "/upload/icon/../10001/2.jpg", "/upload/icon/10001/", "/upload/icon/", "/upload/icon/x/2.jpg",
                 "/upload/icon/10001/99999999999.jpg" })
            EXPECT_EQ(Sandbox::UserIcons::serve(database, path).status, 404) << path;
    });
}

}
