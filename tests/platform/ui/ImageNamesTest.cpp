#include "platform/render/Image.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace ImageNamesTests {

// The literal image names in a source text: Image::named("...") and imageNamed("..."), and each
// branch of a choice, Image::named(on ? "a" : "b"); a compared string or a prefix is no name.
std::set<std::string> literalImageNames(const std::string& source)
{
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    auto significant = [](char c) { return !std::isspace(static_cast<unsigned char>(c)); };
    std::set<std::string> names;
    // Each call, found as the words `Image::named(` and `imageNamed(` that start a word: a search
    // by the regex engine over a whole file takes most of the suite's time.
    auto nextCall = [&](std::size_t from) -> std::size_t {
        for (;;) {
            std::size_t at = std::min(source.find("Image::named(", from), source.find("imageNamed(", from));
            if (at == std::string::npos)
                return at;
            if (at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_'))
                return at + (source[at] == 'I' ? std::strlen("Image::named(") : std::strlen("imageNamed("));
            from = at + 1;
        }
    };
    for (std::size_t open = nextCall(0); open != std::string::npos; open = nextCall(open)) {
        std::vector<std::pair<std::size_t, std::size_t>> literals; // [start, end) with the quotes
        std::size_t at = open;
        for (int depth = 0; at < source.size(); ++at) {
            if (source[at] == '"') {
                std::smatch match;
                if (!std::regex_search(source.cbegin() + at, source.cend(), match, literal, std::regex_constants::match_continuous))
                    break;
                literals.emplace_back(at, at + match.length());
                at += match.length() - 1;
            } else if (source[at] == '(') {
                ++depth;
            } else if (source[at] == ')' && depth-- == 0) {
                break;
            }
        }
        for (auto [start, stop] : literals) {
            auto before = std::find_if(source.rbegin() + (source.size() - start), source.rend() - open, significant);
            auto after = std::find_if(source.begin() + stop, source.begin() + at, significant);
            bool opens = before == source.rend() - open || std::string_view("?:").find(*before) != std::string_view::npos;
            bool closes = after == source.begin() + at || *after == ':';
            if (opens && closes && stop - start > 2)
                names.insert(source.substr(start + 1, stop - start - 2));
        }
    }
    return names;
}

// Each client and platform source file, with its path from the source root.
template<typename Visit> void forEachSource(Visit visit)
{
    namespace fs = std::filesystem;
    static const std::set<std::string> skipped { "tests", "sandbox", "fuzz", "bench", "resources", "docs", "scripts",
        "cmake" };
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
            visit(fs::relative(entry.path(), root).string(), text.str());
        }
    }
}

// Every literal image name of the client and platform sources, with one file using it.
std::map<std::string, std::string> imageNamesInSources()
{
    std::map<std::string, std::string> names;
    forEachSource([&](const std::string& path, const std::string& text) {
        for (const auto& name : literalImageNames(text))
            names.emplace(name, path);
    });
    return names;
}

// The items, one an indented line.
std::string listed(const std::vector<std::string>& items)
{
    std::string list;
    for (const auto& item : items)
        list += "\n  " + item;
    return list;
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
        { R"(UI::Image::named(name); UI::Image::named("a" + suffix); UI::Image::named(folder + "b"); myImage::namedThing("z");)",
            {} },
        { R"(myImage::named("z"); my_imageNamed("w"); UI::Image::named("y"); (imageNamed("v"));)", { "y", "v" } },
        { R"(b->setImage(UI::Image::named(liked ? "zan2" : "zan")); UI::Image::named(f("p", x) ? "q" : "r");)",
            { "zan2", "zan", "q", "r" } },
        { R"(icon->setImage(UI::Image::named(type == "coupon" ? "mine_exchange_white_coupon"
                    : type == "integral"                     ? "mine_exchange_white_integral"
                                                             : "mine_exchange_white_vip"));)",
            { "mine_exchange_white_coupon", "mine_exchange_white_integral", "mine_exchange_white_vip" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(literalImageNames(c.code), c.names) << c.code;
}

TEST(ImageNames, EveryLiteralImageNameResolves)
{
    TestSupport::TestEnvironment environment;
    std::vector<std::string> missing;
    for (const auto& [name, file] : imageNamesInSources()) {
        if (!UI::Image::named(name))
            missing.push_back(name + " (used in " + file + ")");
    }
    EXPECT_TRUE(missing.empty()) << "no picture for these names; run scripts/gen-placeholder-images:" << listed(missing);
}

// The width and height of `{ x, y, w, h }` where w and h are plain numbers.
std::optional<std::pair<double, double>> plainSize(const std::string& rect)
{
    static const std::regex size(R"re(,\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*$)re");
    std::smatch match;
    if (std::count(rect.begin(), rect.end(), ',') != 3 || !std::regex_search(rect, match, size))
        return std::nullopt;
    return std::pair { std::stod(match[1]), std::stod(match[2]) };
}

TEST(ImageNames, PicturesKeepTheShapeOfTheirViews)
{
    TestSupport::TestEnvironment environment;
    // A view made with a literal size (`v = UI::ImageView::make({ x, y, 20, 20 })`) and given a
    // named picture (`v->setImage(UI::Image::named("a"))`): the picture is drawn for that shape.
    static const std::regex made(R"re(\b(\w+)\s*=\s*(?:UI::)?(?:ImageView|Button)::make\(\s*\{([^{};]*)\}\s*\))re");
    static const std::regex given(R"re(\b(\w+)->setImage\(([^;]*)\);)re");
    int checked = 0;
    std::vector<std::string> squashed;
    forEachSource([&](const std::string& path, const std::string& text) {
        // The regex engine is slow over a whole file: only a file that gives a view a picture is searched.
        if (text.find("->setImage(") == std::string::npos)
            return;
        std::map<std::string, std::pair<double, double>> frames;
        auto nextFrame = std::sregex_iterator(text.begin(), text.end(), made);
        for (std::sregex_iterator it(text.begin(), text.end(), given), end; it != end; ++it) {
            for (; nextFrame != end && nextFrame->position() < it->position(); ++nextFrame) {
                if (auto size = plainSize((*nextFrame)[2].str()))
                    frames[(*nextFrame)[1].str()] = *size;
                else
                    frames.erase((*nextFrame)[1].str());
            }
            auto frame = frames.find((*it)[1].str());
            if (frame == frames.end() || frame->second.first <= 0 || frame->second.second <= 0)
                continue;
            for (const auto& name : literalImageNames((*it)[2].str())) {
                auto image = UI::Image::named(name);
                if (!image)
                    continue;
                ++checked;
                double picture = static_cast<double>(image->bitmap().width()) / image->bitmap().height();
                double view = frame->second.first / frame->second.second;
                if (std::max(picture / view, view / picture) > 1.5)
                    squashed.push_back(name + " " + std::to_string(image->bitmap().width()) + " x "
                        + std::to_string(image->bitmap().height()) + " px in " + path + "'s "
                        + std::to_string(frame->second.first) + " x " + std::to_string(frame->second.second));
            }
        }
    });
    EXPECT_GT(checked, 20) << "the sources were read";
    EXPECT_TRUE(squashed.empty()) << "pictures of another shape than their views; give their size to "
                                     "scripts/gen-placeholder-images:" << listed(squashed);
}

// A pixel's luminance over a white ground, 0 to 255.
double luminanceOverWhite(Gfx::Bitmap::Rgba pixel)
{
    auto over = [&](uint8_t c) { return (c * pixel.a + 255.0 * (255 - pixel.a)) / 255; };
    return 0.2126 * over(pixel.r) + 0.7152 * over(pixel.g) + 0.0722 * over(pixel.b);
}

TEST(ImageNames, StatePairsLookVisiblyDifferent)
{
    TestSupport::TestEnvironment environment;
    // Off / on, normal / selected.
    const std::pair<const char*, const char*> pairs[] = {
        { "bt_login_tick1", "bt_login_tick2" },
        { "cancellation_img02", "cancellation_img01" },
        { "Image.bundle/sdk_suspend_uncheck", "Image.bundle/sdk_suspend_checked" },
        { "bt_login_eye", "bt_login_eye_open" },
        { "tab_icon_1", "tab_icon_1_color" },
        { "tab_icon_2", "tab_icon_2_color" },
        { "tab_icon_3", "tab_icon_3_color" },
        { "tab_icon_4", "tab_icon_4_color" },
        { "tab_icon_5", "tab_icon_5_color" },
        { "qoa_home_zan", "qoa_home_zanColor" },
    };
    for (auto [off, on] : pairs) {
        SCOPED_TRACE(std::string(off) + " / " + on);
        auto first = UI::Image::named(off), second = UI::Image::named(on);
        ASSERT_TRUE(first && second);
        const Gfx::Bitmap& a = first->bitmap();
        const Gfx::Bitmap& b = second->bitmap();
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        // Pixels far apart in lightness, as an eye tells them apart at a glance.
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (std::abs(luminanceOverWhite(a.rgba(x, y)) - luminanceOverWhite(b.rgba(x, y))) > 80)
                    ++differing;
            }
        }
        EXPECT_GT(differing, a.width() * a.height() / 20) << differing << " of " << a.width() * a.height();
    }
}

// Rules and guides that are pictures: their text is drawn in them, line under line in dark ink.
TEST(ImageNames, RulesAndGuidesArePicturesOfTheirText)
{
    TestSupport::TestEnvironment environment;
    for (const char* name : { "qoa_tra_rule1", "qoa_tra_rule2", "qoa_tra_process.png", "qoa_rebate_des", "qj_task_bt", "qj_task_zk",
             "qj_task_szj" }) {
        SCOPED_TRACE(name);
        auto image = UI::Image::named(name);
        ASSERT_TRUE(image);
        const Gfx::Bitmap& bitmap = image->bitmap();
        int dark = 0, lines = 0;
        bool inLine = false;
        for (int y = 0; y < bitmap.height(); ++y) {
            int inRow = 0;
            for (int x = 0; x < bitmap.width(); ++x)
                inRow += luminanceOverWhite(bitmap.rgba(x, y)) < 110 ? 1 : 0;
            dark += inRow;
            lines += inRow > 0 && !inLine ? 1 : 0;
            inLine = inRow > 0;
        }
        EXPECT_GT(dark, bitmap.width() * bitmap.height() / 100) << "dark pixels";
        EXPECT_GE(lines, 6) << "lines of text";
    }
}

TEST(ImageNames, IconsAreGlyphsNotNamedTiles)
{
    TestSupport::TestEnvironment environment;
    // Icons of each kind: navigation, home, module buttons, pay channels, tabs, pop-ups.
    for (const char* name : { "bt_search", "qj_home_msg2", "qoa_share", "bt_back", "qoa_close", "Commend_btn_1", "btBtnView_2",
             "callCenterBtn", "recharge_type_unipin", "recharge_type_5", "vipSystem_pay_1", "recharge_type_0", "tab_icon_4",
             "bt_home_gift1", "coupon_2_close", "popupsign_06", "AppIcon60x60", "qoa_home_msgblack", "qj_task_dp1", "bt_mine_wx",
             "recharge_type_9.png", "recharge_molpay_3.png" }) {
        SCOPED_TRACE(name);
        auto image = UI::Image::named(name);
        ASSERT_TRUE(image);
        const Gfx::Bitmap& bitmap = image->bitmap();
        int w = bitmap.width(), h = bitmap.height();
        // A glyph alone or on a disc or rounded tile leaves the corners clear; a tile with
        // lettering covers them.
        for (auto [x, y] : { std::pair { 0, 0 }, { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 } })
            EXPECT_EQ(bitmap.rgba(x, y).a, 0) << "corner " << x << "," << y;
        int inked = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                inked += bitmap.rgba(x, y).a > 128 ? 1 : 0;
        }
        EXPECT_GT(inked, w * h / 20) << "something is drawn";
    }
}

TEST(ImageNames, LogoKeepsTheShapeOfItsView)
{
    TestSupport::TestEnvironment environment;
    auto logo = UI::Image::named("bt_login_logo");
    ASSERT_TRUE(logo);
    // The login screens show it in a 217 x 37 view: drawn for that shape, never squashed.
    double ratio = static_cast<double>(logo->bitmap().width()) / logo->bitmap().height();
    EXPECT_NEAR(ratio, 217.0 / 37, 0.1);
}

TEST(ImageNames, BackgroundsUnderTextCarryNoLettering)
{
    TestSupport::TestEnvironment environment;
    // Button, bar and banner backgrounds, and the tab bar's own.
    for (const char* name : { "qj_mine_btn", "home_icon_sign_bg0.png", "home_icon_sign_bt1.png", "realNameCertifyAwardBg.png",
             "home_nav_img1" }) {
        SCOPED_TRACE(name);
        auto image = UI::Image::named(name);
        ASSERT_TRUE(image);
        const Gfx::Bitmap& bitmap = image->bitmap();
        // Inside its thin border the picture is one flat colour.
        int border = std::min(bitmap.width(), bitmap.height()) / 20 + 1;
        auto fill = bitmap.rgba(bitmap.width() / 2, bitmap.height() / 2);
        int other = 0;
        for (int y = border; y < bitmap.height() - border; ++y) {
            for (int x = border; x < bitmap.width() - border; ++x)
                other += bitmap.rgba(x, y) == fill ? 0 : 1;
        }
        EXPECT_EQ(other, 0);
        EXPECT_NE(bitmap.rgba(0, bitmap.height() / 2), fill); // the border
    }
}

}
