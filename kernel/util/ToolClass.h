#pragma once

#include "kernel/Forward.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Gfx {
class Image;
}

namespace UI {
class AlertController;
class View;
class ViewController;
}

// The client's utilities: colours, toasts, attributed text and measuring, time and date
// texts, JSON and Base64 conversion, any value to text, counts, discounts, phone masks,
// device names and the daily external-signature download counter. Never instantiated.
// Main thread.
class ToolClass {
public:
    ToolClass() = delete;

    // --- Colours. "Colour or null" is an optional: nullopt when the text cannot be read.
    // 0xRRGGBB; bits above 23 are ignored; alpha 1.
    static Gfx::Color colorWithHex(std::uint32_t rgb);
    // "#RRGGBB", "RRGGBB" or "0xRRGGBB", read as a hexadecimal number from the start until the
    // first non-hexadecimal character. No leading hexadecimal digit (or nil): nullopt. The
    // JSON null gives white; a JSON text is read as above; other values give nullopt.
    // Texts (Str, std::string, literals) convert to Json: a nil Str is Missing.
    static std::optional<Gfx::Color> colorWithHexString(const Fnd::Json& value);
    // The same colour at alpha 0.1 (null: opaque white).
    static std::optional<Gfx::Color> colorFadeWithHexString(const Fnd::Json& value);
    // An opaque pale tint: each channel c becomes 1 - (1 - c) x 0.15 (null: opaque white).
    static std::optional<Gfx::Color> colorFadeWithHexStringX(const Fnd::Json& value);
    // The image's average colour darkened to 55%; opaque black for an image without pixels.
    static Gfx::Color getDominantColor(const std::shared_ptr<const Gfx::Image>& image);

    // --- Toasts: white bold text on a rounded black box on the key window, fading out.
    // Each call makes its own box; toasts neither queue nor replace each other.
    // Top edge at a third of the screen height; fades over 4 s, then is removed.
    static void showMessage(const Fnd::Str& text);
    // An alert with the title, the message left-aligned and one cancel action without a
    // handler; returned, not presented.
    static std::shared_ptr<UI::AlertController> alert(
        const Fnd::Str& message, const Fnd::Str& title, const Fnd::Str& cancel);
    // Top edge at the screen height / 2.1; stays for `delay` seconds, then fades over 3 s.
    static void showDelayMessage(const Fnd::Str& text, double delay);
    // While `area` is shown in the key window, a toast that would meet it lies just above it
    // (below it when the status bar leaves no room); toasts already shown move at once.
    static void keepToastsClearOf(const std::shared_ptr<UI::View>& area);

    // --- Attributed text and measuring. Ranges count UTF-16 units.
    // The text with the colour (font) on [from, from + length); nil or "" gives empty text.
    static Gfx::AttributedText labelColor(
        const Fnd::Str& text, const Gfx::Color& color, std::uint64_t length, std::int32_t from);
    static Gfx::AttributedText labelFont(
        const Fnd::Str& text, const Gfx::Font& font, std::uint64_t length, std::int32_t from);
    // The whole text with the standard paragraph style (line spacing, character wrapping,
    // left aligned), the kerning and the font.
    static Gfx::AttributedText getAttributedStringWithLineSpace(
        double lineSpace, double kern, const Gfx::Font& font, const Fnd::Str& text);
    // The bounding size of the text as above within width x 1000 points, not rounded.
    // The JSON null gives (0, 0).
    static Gfx::Size getSpaceLabelHeight(
        const Fnd::Json& text, const Gfx::Font& font, double width, double kern, double space);
    // Adds a dashed line layer (3 on, 1 off, width 1) along the top edge of a view wider than
    // tall, else along its left edge.
    static void addBorderToLayer(const std::shared_ptr<UI::View>& view, const Gfx::Color& color);

    // --- The screen on display.
    // The root view's controller of the key window (its root view controller otherwise).
    static std::shared_ptr<UI::ViewController> getCurrentVC();
    static std::shared_ptr<UI::ViewController> getTabCurrentVC() { return getCurrentVC(); }
    // From the key window's root down through navigation and tab bar controllers and
    // presented controllers.
    static std::shared_ptr<UI::ViewController> topViewController();
    static std::shared_ptr<UI::ViewController> getCurrentViewController() { return topViewController(); }
    static std::shared_ptr<UI::ViewController> _topViewController(
        const std::shared_ptr<UI::ViewController>& controller);
    // The visible controller of the selected tab of the key window's root tab bar controller.
    static std::shared_ptr<UI::ViewController> getCurViewController();
    // Pushes, animated, on the navigation controller of getCurViewController.
    static void pushVC(const std::shared_ptr<UI::ViewController>& controller);

    // --- Time and dates. Whole seconds since 1970, 64-bit.
    static std::int64_t getCurrentTime();
    // The instant formatted with the pattern in the device's time zone and locale. "Y" (the
    // week-based year) is read as "y", the calendar year, so dates near new year stay right.
    static std::string getDateFromTimestamp(std::int64_t seconds, const Fnd::Str& format);
    // The pattern with every unquoted "Y" replaced by "y".
    static std::string calendarYearPattern(std::string_view pattern);

    // --- JSON, Base64 and values.
    // Compact JSON.
    static std::string dictionaryToJson(const Fnd::Json& value);
    // The parsed object or array; Missing for nil or on a parse error (logged "json解析失败：%@").
    static Fnd::Json dictionaryWithJsonString(const Fnd::Str& text);
    // Strict standard Base64 to UTF-8 text; nil when it does not decode or is not UTF-8.
    static Fnd::Str decodeBase64(const Fnd::Str& text);
    // The JSON null gives ""; numbers their text (12, 12.5, true "1"); texts as they are;
    // Missing (a nil argument) "(null)"; containers their description.
    static std::string dataChangeString(const Fnd::Json& value);
    // The value under key; a stored null gives ""; a missing key (or no dictionary) Missing.
    static Fnd::Json getObjectFromDict(const Fnd::Json& dict, std::string_view key);
    // Calls block with every new reachability status except "not reachable" (statuses:
    // unknown -1, not reachable 0, mobile data 1, Wi-Fi 2); replaces an earlier handler.
    static void reachability(std::function<void(int status)> block);

    // --- Numbers, discounts, phone numbers.
    // Up to 9999: "%d"; from 10000: "%d万" for exact ten-thousands, else "%.1f万".
    // The number a text starts with after blanks (a sign, digits, a fraction), as the platform's
    // floatValue reads it; 0 when it starts with none.
    static double floatValue(std::string_view text);
    static std::string numberTurnToString(std::int32_t count);
    // Reads the text as a number and writes it in the number style (1: decimal, grouped after
    // the device locale); nil when the text is no number.
    static Fnd::Str seprateNumber(const Fnd::Str& text, std::uint64_t style);
    // "138****5678" for 8 characters or more, "1***" for 1 to 7; invalid text: "未绑定！".
    static std::string getjiamiphonenum(const Fnd::Json& value);
    // "9.50" -> "9.5", "9.55" -> "9.55", "9.00" -> "9.0"; invalid, not above 0 or no ".": "".
    static std::string discountRemoveEndZero(const Fnd::Json& value);
    // The digits after the point when valid and 2 or more of them; else 1.
    static std::int32_t discountOfBitNumber(const Fnd::Json& value);

    // --- Device name and the daily external-signature download counter.
    static constexpr const char* externalSignUseDataKey = "externalSignUseData";
    // The display name of the device's machine identifier; unknown identifiers as they are.
    static std::string deviceType();
    static std::string deviceName(std::string_view machineIdentifier);
    // Whether one more external-signature download of the game is allowed today (below 5).
    static bool isDownExternalSign(const Fnd::Str& gameId);
    // Counts one external-signature download of the game for today.
    static void addDownExternalSign(const Fnd::Str& gameId);
};
