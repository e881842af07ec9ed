/*
 * Encodes texts as QR symbols and checks the modules against a stored symbol, the sizes against
 * the QR version rule, and the drawn image against the modules. The image test takes isDark() as
 * its reference, so it relies on the first test having proved the modules right.
 */
#include "platform/render/QRCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "zentho" at level M: version 1, as libqrencode 4.1 encodes it (8-bit mode, mask chosen by it).
const char* const zenthoSymbol[] = {
    "#######...#.#.#######",
    "#.....#.##.#..#.....#",
    "#.###.#..#..#.#.###.#",
    "#.###.#..###..#.###.#",
    "#.###.#.#..##.#.###.#",
    "#.....#...##..#.....#",
    "#######.#.#.#.#######",
    ".........##..........",
    "#.#.#.#..#..#...#..#.",
    "..#..#.#.#.#.#.#...##",
    "###...#.####.###.####",
    ".##.#..#.#####.##..##",
    ".#.#.##...##.###.....",
    "........###...##..#.#",
    "#######..##.#...#..##",
    "#.....#..#....#.#..##",
    "#.###.#.###.#.##.#.##",
    "#.###.#...##.#.##..#.",
    "#.###.#.##.#.####.#.#",
    "#.....#..#.###.#...#.",
    "#######.##.#.##....##",
};

}

TEST(QRCode, ModulesAreTheSymbolOfTheText)
{
    auto code = Gfx::QRCode::encode("zentho");
    ASSERT_TRUE(code);
    ASSERT_EQ(code->width(), 21);
    // The symbol is stored by rows, hence [y][x] against isDark(x, y).
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            EXPECT_EQ(code->isDark(x, y), zenthoSymbol[y][x] == '#') << x << "," << y;
    // Outside the symbol modules read as light, which the image test uses for its quiet zone.
    EXPECT_FALSE(code->isDark(21, 0));
    EXPECT_FALSE(code->isDark(-1, 3));

    // A longer text takes a larger version.
    auto link = Gfx::QRCode::encode("https://web.sandbox.test/page/activity/spring.html?tgid=10001");
    ASSERT_TRUE(link);
    EXPECT_GT(link->width(), 21);
    // Version v is 17 + 4v modules wide: 21, 25, 29 and so on.
    EXPECT_EQ((link->width() - 17) % 4, 0);
}

TEST(QRCode, NothingForAnEmptyOrOversizedText)
{
    EXPECT_FALSE(Gfx::QRCode::encode(""));
    EXPECT_FALSE(Gfx::QRCode::encode(std::string(4000, 'x')));
}

// Each module is a square of pixels inside a white quiet zone.
TEST(QRCode, ImageDrawsEachModuleAsASquare)
{
    auto code = Gfx::QRCode::encode("zentho");
    ASSERT_TRUE(code);
    auto image = code->image(3, 2);
    ASSERT_TRUE(image);
    const auto& bitmap = image->bitmap();
    // Two quiet modules on each side make 25 modules of 3 pixels, 75 in all.
    ASSERT_EQ(bitmap.width(), (21 + 4) * 3);
    ASSERT_EQ(bitmap.height(), bitmap.width());
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            // Dividing before subtracting keeps the quiet zone negative: pixel 5 gives 1 - 2 = -1,
            // whereas (5 - 6) / 3 would truncate to 0.
            const int mx = x / 3 - 2;
            const int my = y / 3 - 2;
            const bool dark = code->isDark(mx, my);
            ASSERT_EQ(bitmap.rgba(x, y).r, dark ? 0 : 255) << x << "," << y;
        }
}
