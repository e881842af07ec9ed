#pragma once

#include "platform/foundation/Json.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Fnd {
class Timer;
}

namespace UI {
class GradientLayer;
class Label;
class View;
}

// The pieces the coupon centre's ticket rows share: the ticket's geometry, the amount column,
// the claim pill, the dictionary texts and the count-down to an opening time. Never
// instantiated.
class VoucherTicket {
public:
    VoucherTicket() = delete;

    // s = W / 375, the ticket picture's width Bw = W − 30s and height Bh = Bw / 3.7704918384552.
    struct Geometry {
        double s { 1 };
        double width { 0 };
        double height { 0 };
    };
    static Geometry geometry();
    // A row's height in the coupon centre: the ticket picture's height for W − 30 plus 10.
    static double rowHeight();

    // A label with its look and placeholder (shown as it is).
    static std::shared_ptr<UI::Label> label(const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color,
        const std::string& placeholder, Gfx::TextAlignment alignment = Gfx::TextAlignment::Left);
    // "￥<amount>" in the bold font of the amount's size class with the sign in the smaller
    // system font, and the condition label's system font of that class (below 100, 100 to 999,
    // 1000 and above: `conditionSizes`, in design points).
    static void showAmount(UI::Label& amount, UI::Label& condition, const Fnd::Json& dict, const std::array<double, 3>& conditionSizes);

    // A rounded pill with a left-to-right gradient and a white centred text over it (a label).
    struct Pill {
        std::shared_ptr<UI::View> view;
        std::shared_ptr<UI::GradientLayer> gradient;
        std::shared_ptr<UI::Label> text;
    };
    static Pill pill(const Gfx::Rect& frame, std::uint32_t left, std::uint32_t right, const std::string& placeholder);
    static void colourPill(const Pill& pill, std::uint32_t left, std::uint32_t right);

    // A dictionary value as text ("" for null).
    static std::string text(const Fnd::Json& dict, const char* key);
    static std::int64_t integer(const Fnd::Json& dict, const char* key);
    // A dictionary text converted to the user's characters.
    static Fnd::Str converted(const std::string& text);
    // The status passes the empty-text test: a text, not empty, not "(null)".
    static bool hasStatus(const Fnd::Json& dict);

    // The count-down title ("距离领取还剩", 0xFF1913) over three boxes and two ":" between them
    // in the action column; boxes `boxHeight` high with their placeholders.
    struct CountDownColumn {
        std::shared_ptr<UI::Label> tip;
        std::array<std::shared_ptr<UI::Label>, 3> boxes;
        std::array<std::shared_ptr<UI::Label>, 2> separators;
    };
    static CountDownColumn countDownColumn(const Geometry&, double boxHeight, const std::array<const char*, 3>& placeholders);
    // A repeating 1-second timer on the main loop in the common modes (it ticks while a list
    // scrolls); `tick` should hold its cell weakly.
    static std::shared_ptr<Fnd::Timer> secondTimer(std::function<void()> tick);
    // One step of a count-down to `target` (Unix seconds) on the client's clock: a target below
    // 1000 is ignored, a reached one ends it, else the boxes show what is left.
    enum class Step { Ignored, Ended, Shown };
    static Step countDownStep(std::int64_t target, const std::array<std::shared_ptr<UI::Label>, 3>& boxes);

    // The count-down to a target `seconds` away, split into its three boxes: "00","00","ss"
    // below a minute, "00","m","s" below an hour, else "h","m","s" (no padding above a minute).
    static std::array<std::string, 3> countDown(std::int64_t seconds);
    // Sets the boxes, each only from a part that is not empty.
    static void showCountDown(std::int64_t seconds, const std::array<std::shared_ptr<UI::Label>, 3>& boxes);
    // The opening date, "MM月dd日 HH:mm" in the device time zone.
    static std::string openingDate(std::int64_t begin);
    // The opening-date line: "·<MM月dd日 HH:mm of `begin`>开始领取", converted.
    static Fnd::Str openingLine(std::int64_t begin);
};
