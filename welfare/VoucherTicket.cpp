/*
 * Stateless helpers that size, build and fill a ticket row. Lengths are scaled from a
 * 375-point-wide design, and dictionary values are turned into text before they are parsed or
 * shown. A count-down runs from the callback given to secondTimer into countDownStep, which
 * compares the target with the clock and lets showCountDown write the split time into three
 * labels. Nothing is kept here: the caller owns the views and the timer, and has to act on the
 * Step it gets back, since reaching the target does not stop the timer.
 */
#include "welfare/VoucherTicket.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallTexts.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <cmath>
#include <cstdio>
#include <sstream>

VoucherTicket::Geometry VoucherTicket::geometry()
{
    const double W = UI::Screen::main().width();
    const double s = W / 375;
    // On a screen 375 wide s is 1, so the ticket is 345 wide and about 91.5 high.
    const float width = static_cast<float>(W - 30 * s);
    const float height = width / 3.7704918384552f;
    return { s, width, height };
}

double VoucherTicket::rowHeight()
{
    const double W = UI::Screen::main().width();
    // The 30 and the 10 are not scaled by s, unlike the margin in geometry(). At a width of 375
    // the row is 91.5 + 10 = 101.5; at 414 it is about 111.8, for a ticket about 101 high.
    return static_cast<float>((W - 30) / 3.7704918384552 + 10);
}

std::shared_ptr<UI::Label> VoucherTicket::label(
    const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color, const std::string& placeholder, Gfx::TextAlignment alignment)
{
    auto made = UI::Label::make(frame);
    made->setFont(font);
    made->setTextColor(ToolClass::colorWithHex(color));
    made->setTextAlignment(alignment);
    made->setText(Fnd::Str(placeholder));
    return made;
}

void VoucherTicket::showAmount(UI::Label& amount, UI::Label& condition, const Fnd::Json& dict, const std::array<double, 3>& conditionSizes)
{
    const double s = geometry().s;
    const std::string value = text(dict, "amount");
    const std::int64_t number = Fnd::Json(value).int64Value();
    // The parsed number only picks the size class (99 gives 0, 100 gives 1, 1000 gives 2), so that
    // longer amounts still fit the column. The label shows the text as it came.
    const int size = number < 100 ? 0 : number < 1000 ? 1 : 2;
    static constexpr double amountSizes[] = { 48, 32, 26 };
    static constexpr double signSizes[] = { 18, 14, 12 };
    amount.setFont(Gfx::Font::boldSystem(amountSizes[size] * s));
    // The 1 and 0 mark out the sign, the single first character; the digits keep the bold font.
    amount.setAttributedText(ToolClass::labelFont(Fnd::Str("￥" + value), Gfx::Font::system(signSizes[size] * s), 1, 0));
    condition.setFont(Gfx::Font::system(conditionSizes[static_cast<size_t>(size)] * s));
    condition.setText(converted(text(dict, "use_cdt")));
}

VoucherTicket::Pill VoucherTicket::pill(const Gfx::Rect& frame, std::uint32_t left, std::uint32_t right, const std::string& placeholder)
{
    Pill made;
    made.view = UI::View::make(frame);
    // Half the height as radius makes the ends semicircles; without the clipping the gradient
    // layer would keep its square corners.
    made.view->layer().setCornerRadius(frame.height() / 2);
    made.view->setClipsToBounds(true);
    made.gradient = UI::GradientLayer::make();
    made.gradient->setFrame(made.view->bounds());
    made.gradient->setStartPoint({ 0, 0 });
    made.gradient->setEndPoint({ 1, 0 });
    made.view->layer().addSublayer(made.gradient);
    colourPill(made, left, right);
    // Added after the gradient layer, so that the text is drawn over it.
    made.text = label(made.view->bounds(), Gfx::Font::system(12 * geometry().s), 0xFFFFFF, placeholder, Gfx::TextAlignment::Center);
    made.view->addSubview(made.text);
    return made;
}

void VoucherTicket::colourPill(const Pill& pill, std::uint32_t left, std::uint32_t right)
{
    pill.gradient->setColors({ ToolClass::colorWithHex(left), ToolClass::colorWithHex(right) });
}

std::string VoucherTicket::text(const Fnd::Json& dict, const char* key) { return ToolClass::dataChangeString(dict[key]); }

// Going through text lets a number and a numeric string give the same result.
std::int64_t VoucherTicket::integer(const Fnd::Json& dict, const char* key) { return Fnd::Json(text(dict, key)).int64Value(); }

Fnd::Str VoucherTicket::converted(const std::string& text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

bool VoucherTicket::hasStatus(const Fnd::Json& dict)
{
    const Fnd::Json& status = dict["status"];
    // A status sent as a number fails this test: 1 gives false, "1" gives true.
    return status.isText() && !status.text().empty() && status.text() != "(null)";
}

std::array<std::string, 3> VoucherTicket::countDown(std::int64_t seconds)
{
    char line[96];
    if (seconds <= 59) {
        std::snprintf(line, sizeof line, "00:00:%02lld", static_cast<long long>(seconds));
    } else if (seconds < 3600) {
        // 754 seconds give "00:12:34", and 605 give "00:10:5".
        std::snprintf(line, sizeof line, "00:%.0f:%lld", std::floor(seconds / 60.0), static_cast<long long>(seconds % 60));
    } else {
        const double hours = std::floor(seconds / 3600.0);
        // Hours are not carried into days. 7325 seconds give 2 hours, then 125 left over for 2
        // minutes, then 5 seconds: "2:2:5"; 90000 give "25:0:0".
        std::snprintf(line, sizeof line, "%.0f:%.0f:%lld", hours, std::floor((seconds - hours * 3600) / 60), static_cast<long long>(seconds % 60));
    }
    std::array<std::string, 3> parts;
    std::stringstream stream(line);
    for (auto& part : parts)
        std::getline(stream, part, ':');
    return parts;
}

void VoucherTicket::showCountDown(std::int64_t seconds, const std::array<std::shared_ptr<UI::Label>, 3>& boxes)
{
    const auto parts = countDown(seconds);
    for (size_t i = 0; i < parts.size(); ++i) {
        // A skipped part leaves the box with its earlier text. The boxes are dereferenced
        // unchecked, so they must exist by now.
        if (!parts[i].empty() && parts[i] != "(null)")
            boxes[i]->setText(Fnd::Str(parts[i]));
    }
}

std::string VoucherTicket::openingDate(std::int64_t begin)
{
    // 24-hour "HH": a 12-hour "hh" without AM/PM would show 14:00 as 02:00.
    return ToolClass::getDateFromTimestamp(begin, Fnd::Str("MM月dd日 HH:mm"));
}

Fnd::Str VoucherTicket::openingLine(std::int64_t begin) { return converted("·" + openingDate(begin) + InstallTexts::home(41)); }

VoucherTicket::CountDownColumn VoucherTicket::countDownColumn(const Geometry& g, double boxHeight, const std::array<const char*, 3>& placeholders)
{
    const double s = g.s;
    CountDownColumn column;
    column.tip = label({ 15 * s + 0.7343 * g.width, g.height / 2 - 26 * s, 0.2657 * g.width, 30 * s }, Gfx::Font::system(12 * s), 0xFF1913,
        InstallTexts::home(39), Gfx::TextAlignment::Center);
    // The 36 is a 13 margin on both sides plus two separators of 5. With s = 1 and a ticket 345
    // wide, the column is about 91.7 and each box about 18.6. A change to the 13 or the 5 below
    // has to be made here too.
    const double side = (0.2657 * g.width - 36 * s) / 3;
    double x = 15 * s + 13 * s + 0.7343 * g.width;
    const double y = column.tip->frame().maxY();
    for (size_t i = 0; i < column.boxes.size(); ++i) {
        auto box = label({ x, y, side, boxHeight }, Gfx::Font::system(11 * s), 0xFF1913, placeholders[i], Gfx::TextAlignment::Center);
        box->setBackgroundColor(ToolClass::colorWithHex(0xFFE5E4));
        box->layer().setCornerRadius(3 * s);
        box->setClipsToBounds(true);
        column.boxes[i] = box;
        x += side;
        // Separators follow the first two boxes only.
        if (i < column.separators.size()) {
            column.separators[i] = label({ x, y, 5 * s, boxHeight }, Gfx::Font::system(11 * s), 0xFF1913, ":", Gfx::TextAlignment::Center);
            x += 5 * s;
        }
    }
    return column;
}

std::shared_ptr<Fnd::Timer> VoucherTicket::secondTimer(std::function<void()> tick)
{
    auto timer = Fnd::Timer::make(1, true, [tick = std::move(tick)](Fnd::Timer&) { tick(); });
    Fnd::RunLoop::main().addTimer(timer, Fnd::RunLoopMode::Common);
    return timer;
}

VoucherTicket::Step VoucherTicket::countDownStep(std::int64_t target, const std::array<std::shared_ptr<UI::Label>, 3>& boxes)
{
    // Without this test a target of 0 would count as reached and return Ended at once.
    if (target < 1000)
        return Step::Ignored;
    const std::int64_t now = ToolClass::getCurrentTime();
    // Equality counts as reached, so the boxes get at least 1 second from here and never a
    // negative time.
    if (now >= target)
        return Step::Ended;
    showCountDown(target - now, boxes);
    return Step::Shown;
}
