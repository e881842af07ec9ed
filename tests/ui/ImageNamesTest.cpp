/*
 * Scans the C++ sources for image names written as literals and checks that each one gives a
 * picture. One function pulls the names out of a text, a second runs it over the source tree, and
 * the last test looks every name up. The first test pins down which spellings the scan recognises,
 * since a name it misses would go unchecked.
 */
#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace ImageNamesTests {

// The literal image names in a source text: Image::named("...") and imageNamed("...").
std::set<std::string> literalImageNames(const std::string& source)
{
    // The word boundary rules out longer names such as myImage. The closing bracket must follow
    // the literal, so "a" + suffix is not taken for the name "a". An escaped quote does not end
    // the name.
    static const std::regex pattern(R"re((?:\bImage::named|\bimageNamed)\(\s*"((?:[^"\\\n]|\\.)*)"\s*\))re");
    std::set<std::string> names;
    for (std::sregex_iterator it(source.begin(), source.end(), pattern), end; it != end; ++it) {
        if (!(*it)[1].str().empty())
            names.insert((*it)[1].str());
    }
    return names;
}

// Every literal image name of the client and platform sources, with one file using it.
std::map<std::string, std::string> imageNamesInSources()
{
    namespace fs = std::filesystem;
    // Folders directly under the source root that are left out. Build folders and hidden ones are
    // dropped by their prefix further down.
    static const std::set<std::string> skipped { "tests", "sandbox", "fuzz", "bench", "resources", "docs", "scripts",
        "cmake" };
    std::map<std::string, std::string> names;
    fs::path root = TestSupport::sourceDir();
    for (const auto& top : fs::directory_iterator(root)) {
        std::string folder = top.path().filename().string();
        if (!top.is_directory() || skipped.contains(folder) || folder.starts_with("build") || folder.starts_with("."))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            // emplace keeps the first entry, so a name used in several files is reported with the
            // first file found.
            for (const auto& name : literalImageNames(text.str()))
                names.emplace(name, fs::relative(entry.path(), root).string());
        }
    }
    return names;
}

TEST(ImageNames, FindsLiteralNamesInCode)
{
    struct Case {
        const char* code;
        std::set<std::string> names;
    };
    const Case cases[] = {
        { R"(icon->setImage(UI::Image::named("bt_back"));)", { "bt_back" } },
        { R"(button->setImage(Image::named( "qoa_close" ), UI::ControlStateNormal);)", { "qoa_close" } },
        { R"(a(UI::Image::named("x")); b(imageNamed("y.png")); c(UI::Image::named(""));)", { "x", "y.png" } },
        { R"(UI::Image::named(name); UI::Image::named("a" + suffix); myImage::namedThing("z");)", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(literalImageNames(c.code), c.names) << c.code;
}

TEST(ImageNames, EveryLiteralImageNameResolves)
{
    TestSupport::TestEnvironment environment;
    std::vector<std::string> missing;
    // Gathers the misses before failing, so one run lists them all.
    for (const auto& [name, file] : imageNamesInSources()) {
        if (!UI::Image::named(name))
            missing.push_back(name + " (used in " + file + ")");
    }
    std::string list;
    for (const auto& item : missing)
        list += "\n  " + item;
    EXPECT_TRUE(missing.empty()) << "no picture for these names; run scripts/gen-placeholder-images:" << list;
}

}
