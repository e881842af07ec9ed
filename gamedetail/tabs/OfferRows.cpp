/*
 * Builds the tappable offer rows and the coloured texts shown in them. Each text method formats a
 * Chinese sentence, converts it as a whole and tints the variable part by position; the result can
 * then be handed to add as its text. The positions count the fixed characters standing before each
 * value, so a template and its numbers must change together, and conversion must keep the
 * character count. Nothing is kept between calls: the caller stacks rows by choosing y.
 */
#include "gamedetail/tabs/OfferRows.h"

#include "kernel/models/GameModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

Gfx::AttributedText coloured(const std::string& text, std::uint32_t color, std::size_t from, std::size_t length)
{
    // labelColor takes the length before the start, the reverse of this helper's own parameter
    // order.
    return ToolClass::labelColor(Fnd::Str(text), Gfx::Color::rgb(color), length, static_cast<std::int32_t>(from));
}

}

std::shared_ptr<UI::Button> OfferRows::add(UI::View& container, const Frames& frames, double y, const std::string& pill,
    std::optional<std::uint32_t> pillColor, const Gfx::AttributedText& text, bool arrow, bool line, std::function<void()> action)
{
    const double width = DetailViews::screenWidth();
    auto row = DetailViews::button(&container, { 0, y, width, 40 }, Fnd::Str(), Gfx::Font::system(13), 0, std::move(action));
    auto pillLabel = DetailViews::label(row.get(), { frames.pillX, 10, 50, 20 }, DetailTexts::converted(pill), Gfx::Font::system(10),
        0xFFFFFF, Gfx::TextAlignment::Center);
    // Half the pill's height of 20, so its ends become half circles.
    DetailViews::round(*pillLabel, 10);
    if (pillColor) {
        pillLabel->setBackgroundColor(Gfx::Color::rgb(*pillColor));
    } else {
        auto gradient = UI::GradientLayer::make();
        gradient->setFrame({ 0, 0, 50, 20 });
        gradient->setColors({ Gfx::Color::rgb(0xC000FF), Gfx::Color::rgb(0xF126D7) });
        gradient->setStartPoint({ 0, 0.5 });
        gradient->setEndPoint({ 1, 0.5 });
        // Index 0 puts the gradient beneath any other sublayer of the pill.
        pillLabel->layer().insertSublayer(gradient, 0);
    }
    auto label = DetailViews::label(row.get(), { frames.textX, 10, width - frames.textInset, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    label->setAttributedText(text);
    if (arrow)
        DetailViews::picture(row.get(), { width - frames.arrowInset, 13, 14, 14 }, UI::Image::named("bt_right"));
    if (line)
        DetailViews::box(row.get(), { 20, 39.5, width - 20, 0.5 }, 0xEEEEEE);
    return row;
}

Gfx::AttributedText OfferRows::autoDiscountText(const GameModel& game)
{
    const std::string text = DetailTexts::converted(Fnd::format("自动打折，游戏内直充即享%@折优惠", game.discount));
    // Twelve characters precede the discount in the template; its length is measured on the value
    // itself.
    return coloured(text, 0xFF0000, 12, Fnd::Text16::length(game.discount.utf8()));
}

Gfx::AttributedText OfferRows::trialText(const GameModel& game)
{
    const std::string total = ToolClass::dataChangeString(game.trial_info["total"]);
    const std::string text = DetailTexts::converted(Fnd::format("玩游戏，最高奖励%@积分/每人", total));
    // Eight characters stand before the total.
    return coloured(text, 0xFF0000, 8, Fnd::Text16::length(total));
}

Gfx::AttributedText OfferRows::flashDiscountText(const GameModel& game)
{
    const std::string end = ToolClass::getDateFromTimestamp(Fnd::Json(game.flash_discount_endtime).int64Value(), "MM月dd日 HH:mm");
    const std::string text = DetailTexts::converted(Fnd::format("享%@折(原%@折)，%@截止", game.flash_discount, game.discount, end));
    const std::size_t flash = Fnd::Text16::length(game.flash_discount.utf8());
    const std::size_t discount = Fnd::Text16::length(game.discount.utf8());
    // Starts after the single leading character and takes one more than the value, so the 折 behind
    // it is pink too.
    Gfx::AttributedText result = coloured(text, 0xF126D7, 1, flash + 1);
    Gfx::TextAttributes pink;
    pink.color = Gfx::Color::rgb(0xF126D7);
    // Seven fixed characters precede the date besides the two values: with "3.5" and "5.0" it
    // starts at 3 + 3 + 7 = 13.
    result.addAttributes({ flash + discount + 7, Fnd::Text16::length(end) }, pink);
    return result;
}
