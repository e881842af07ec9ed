/*
 * Turns the argument list into an options record in one pass from left to right. Each argument is
 * first split into a flag and an optional inline value; flags that need a value then draw it from
 * there or from the following argument, which moves the loop's index on. The first bad flag or
 * value ends the pass with an error text. Rules between flags are checked after the loop, so the
 * order in which they were typed makes no difference.
 */
#include "app/AppOptions.h"

#include <cstdlib>

namespace ZenthoApp {

namespace {

    // "WxH" with whole, positive numbers of points (at most 10000 each).
    bool parseAppScreenSize(const std::string& text, double& width, double& height)
    {
        // Splits at the first lower-case "x": "375x812" gives "375" and "812". "x812" and "375x"
        // are refused here, and "1x2x3" later, because "2x3" is not all digits.
        auto x = text.find('x');
        if (x == std::string::npos || x == 0 || x + 1 >= text.size())
            return false;
        auto number = [](const std::string& part, double& out) {
            // Digits only, so signs, spaces and decimal points are refused. Five characters are
            // enough for 10000 and keep strtol far from overflow; "99999" passes here and fails
            // the range check below.
            if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 5)
                return false;
            long value = std::strtol(part.c_str(), nullptr, 10);
            if (value < 1 || value > 10000)
                return false;
            out = static_cast<double>(value);
            return true;
        };
        // The width is stored before the height is read, so "400x0" returns false with the width
        // already changed. The caller must drop both on false.
        return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
    }

}

const char* AppOptions::usage()
{
    // The literals join into one static string that nobody frees. The defaults and ranges in it
    // are typed by hand, so a change to those in AppOptions or parse has to be repeated here.
    return "usage: zentho [options]\n"
           "  --help               print this help\n"
           "  --data-dir DIR       the client's data folder (default: ~/.local/share/zentho); its zentho.log\n"
           "                       keeps the log from info up, the terminal shows warnings and errors\n"
           "  --screen WxH         the phone's screen in points (default: 375x812); the status bar\n"
           "                       and bottom inset follow a phone of that size\n"
           "  --config FILE        a JSON object of settings that replace the built-in ones key by key\n"
           "  --tour [DIR]         walk the main screens without a window on a virtual clock, one PNG per\n"
           "                       step into DIR (default: a new folder under the data folder)\n"
           "  --tour-rounds N      walk the tour N times in one process (1-10, default 1), the rounds after\n"
           "                       the first into DIR/round-2, ...; each round ends with its memory figures\n"
           "  --screenshot FILE    render the window once the launch has settled into a PNG and exit\n"
           "  --verbose            debug lines too (every request), on the terminal and in the log file\n"
           "  --first-frame        start without a window, render the first frame into memory, print one\n"
           "                       line (the shared libraries loaded), a second once the loop first goes\n"
           "                       idle, and exit\n";
}

AppOptions::Parsed AppOptions::parse(const std::vector<std::string>& arguments)
{
    Parsed parsed;
    AppOptions& options = parsed.options;
    // Returns a copy of the result so far with the error added. Options set by earlier arguments
    // are still in it, so callers look at the error first.
    auto fail = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "--flag=value" is the same as "--flag value".
        std::string flag = argument;
        std::optional<std::string> inlineValue;
        // Only the first "=" splits: "--config=a=b" has the value "a=b". An argument with a single
        // dash is never split, so "-h=1" ends as an unknown option.
        if (auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            flag = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // Call this once per flag at most, since taking the next argument advances the loop's own
        // index so that it isn't read again as a flag.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            // A following "--flag" is not swallowed as a value, but a word with a single dash is.
            // A value that starts with "--" has to be written inline.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                return arguments[++i];
            return std::nullopt;
        };

        if (flag == "--help" || flag == "-h" || flag == "--verbose" || flag == "--first-frame") {
            if (inlineValue)
                return fail(flag + " takes no value");
            if (flag == "--verbose")
                options.verbose = true;
            else if (flag == "--first-frame")
                options.firstFrame = true;
            else
                options.help = true;
        } else if (flag == "--data-dir") {
            // "--data-dir=" yields an empty text rather than nothing, hence both tests: an empty
            // path in the options would mean the default folder.
            auto dir = value();
            if (!dir || dir->empty())
                return fail("--data-dir needs a folder");
            options.dataDir = *dir;
        } else if (flag == "--screen") {
            auto size = value();
            if (!size)
                return fail("--screen needs a size such as 375x812");
            if (!parseAppScreenSize(*size, options.screenWidth, options.screenHeight))
                return fail("--screen: '" + *size + "' is not a size such as 375x812");
        } else if (flag == "--config") {
            auto file = value();
            if (!file || file->empty())
                return fail("--config needs a file");
            options.configFile = *file;
        } else if (flag == "--screenshot") {
            auto file = value();
            if (!file || file->empty())
                return fail("--screenshot needs a file");
            options.screenshot = *file;
        } else if (flag == "--tour") {
            options.tour = true;
            // The folder is optional: a following word that is no flag.
            if (inlineValue) {
                // An empty path would later read as "no folder given", so an explicit empty one is
                // an error.
                if (inlineValue->empty())
                    return fail("--tour= needs a folder");
                options.tourDir = *inlineValue;
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                // A single dash is enough to mark a flag here, unlike in value(): "--tour -h" sets
                // both options, while "--data-dir -h" takes "-h" as the folder.
                options.tourDir = arguments[++i];
            }
        } else if (flag == "--tour-rounds") {
            auto count = value();
            if (!count)
                return fail("--tour-rounds needs a number");
            // The limit of two digits keeps atoi in range. "07" counts as 7; "11" has a valid form
            // but fails the upper bound.
            if (count->empty() || count->size() > 2 || count->find_first_not_of("0123456789") != std::string::npos
                || std::atoi(count->c_str()) < 1 || std::atoi(count->c_str()) > 10)
                return fail("--tour-rounds: '" + *count + "' is not a number from 1 to 10");
            options.tourRounds = std::atoi(count->c_str());
        } else {
            return fail("unknown option '" + argument + "'");
        }
    }
    // The test is on the number, not on the flag's presence, so "--tour-rounds 1" passes without a
    // tour.
    if (options.tourRounds != 1 && !options.tour)
        return fail("--tour-rounds needs --tour");
    if (options.tour && !options.screenshot.empty())
        return fail("--tour and --screenshot cannot be combined");
    if (options.firstFrame && (options.tour || !options.screenshot.empty()))
        return fail("--first-frame cannot be combined with --tour or --screenshot");
    // Help doesn't cut the parse short: "--help --bogus" still ends in an error.
    return parsed;
}

}
