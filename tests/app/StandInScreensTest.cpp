#include "core/screens/StandInScreens.h"

#include "catalogue/GenreView.h"
#include "catalogue/ReserveGameVC.h"
#include "discover/DiscoverVC.h"
#include "discover/GameCollectVC.h"
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "home/HomeVC.h"
#include "install/BindUDIDView.h"
#include "install/DownPersonalView.h"
#include "install/DownView.h"
#include "install/DownloadTipView.h"
#include "install/ZRVipDownLoadTipView.h"
#include "install/VipDownSteadySignAppView.h"
#include "payment/OrderVC.h"
#include "payment/YiLianPayVC.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "vip/PurchaseServiceVC.h"
#include "vip/VipSystemVC.h"
#include "vip/PurchaseServiceVC.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every stand-in on the list is a class of the code (its header is included above), listed
// once, with the feature that builds it. A class that is built comes off the list.
TEST(StandInScreens, EveryListedNameIsAClassOfTheCode)
{
    const std::set<std::string> classes {
        GenreView::staticClassName(),
        ReserveGameVC::staticClassName(),
        DiscoverVC::staticClassName(),
        GameCollectVC::staticClassName(),
        GameStrategyDetailVC::staticClassName(),
        GameStrategyVC::staticClassName(),
        HomeVC::staticClassName(),
        DownView::staticClassName(),
        DownPersonalView::staticClassName(),
        DownloadTipView::staticClassName(),
        BindUDIDView::staticClassName(),
        ZRVipDownLoadTipView::staticClassName(),
        VipDownSteadySignAppView::staticClassName(),
        RechargeSuccessBannerView::staticClassName(),
        OrderVC::staticClassName(),
        YiLianPayVC::staticClassName(),
        VipSystemVC::staticClassName(),
        PurchaseServiceVC::staticClassName(),
    };
    std::printf("%s\n", StandInScreens::summary().c_str());
    std::set<std::string> listed;
    for (const auto& screen : StandInScreens::all()) {
        EXPECT_TRUE(classes.count(screen.className)) << screen.className << " is no class whose header this test includes";
        EXPECT_TRUE(listed.insert(screen.className).second) << screen.className << " is listed twice";
        EXPECT_NE(std::string(screen.builtWith), "") << screen.className;
    }
    if (StandInScreens::all().empty())
        EXPECT_EQ(StandInScreens::summary(), "stand-in screens: none");
    else
        EXPECT_EQ(StandInScreens::summary().rfind(std::string("stand-in screens: ") + StandInScreens::all().front().className, 0), 0u);
}

// The header of a class of the client: "<folder>/<Name>.h" anywhere in the source tree but the
// tests, the build folders and the third-party code.
std::vector<std::filesystem::path> standInHeaders(const std::string& className)
{
    const std::filesystem::path root = ZENTHO_SOURCE_DIR;
    std::vector<std::filesystem::path> found;
    for (auto& folder : std::filesystem::directory_iterator(root)) {
        std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name.starts_with(".") || name.starts_with("build") || name == "tests"
            || name == "third_party")
            continue;
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file() && entry.path().filename() == className + ".h")
                found.push_back(entry.path());
    }
    return found;
}

std::string standInFileText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StandInSource {
    std::string comments; // the comment lines' text joined by spaces, lower case
    int codeLines { 0 };
};

StandInSource standInRead(const std::string& text)
{
    StandInSource source;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        if (line.compare(first, 2, "//") == 0) {
            source.comments += " " + line.substr(first + 2);
            continue;
        }
        ++source.codeLines;
    }
    std::transform(source.comments.begin(), source.comments.end(), source.comments.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    // A phrase may be broken over two comment lines.
    std::string joined;
    for (char c : source.comments)
        if (!(c == ' ' && !joined.empty() && joined.back() == ' '))
            joined += c;
    source.comments = joined;
    return source;
}

// A listed class is still a least form as the list defines it: its header says so and its
// code is small. A class that was built while it stayed on the list fails here.
TEST(StandInScreens, EveryListedClassIsStillALeastForm)
{
    for (const auto& screen : StandInScreens::all()) {
        SCOPED_TRACE(screen.className);
        auto headers = standInHeaders(screen.className);
        ASSERT_EQ(headers.size(), 1u) << "one header named after the class";
        StandInSource header = standInRead(standInFileText(headers[0]));
        auto sourceFile = std::filesystem::path(headers[0]).replace_extension(".cpp");
        int codeLines = header.codeLines
            + (std::filesystem::exists(sourceFile) ? standInRead(standInFileText(sourceFile)).codeLines : 0);
        EXPECT_TRUE(header.comments.find("least form") != std::string::npos
            || header.comments.find("still to be built") != std::string::npos)
            << headers[0] << " does not call the class a least form";
        EXPECT_LE(codeLines, StandInScreens::maxCodeLines) << headers[0];
    }
}

}
