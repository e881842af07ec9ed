/*
 * Counts lines by letting an off-screen label fit the converted text, so the wrapping is the
 * label's own.
 */
#include "community/QuestionLines.h"

#include "core/texts/ZMChineseConvert.h"
#include "platform/render/Font.h"
#include "platform/render/FontTable.h"
#include "platform/ui/Label.h"

#include <cmath>

std::int32_t QuestionLines::count(const Fnd::Str& content, double width)
{
    const Gfx::Font font = Gfx::Font::boldSystem(16);
    auto label = UI::Label::make(Gfx::Rect { 0, 0, width, 0 });
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setText(ZMChineseConvert::languageAutoConvert(content));
    const double height = label->sizeThatFits({ width, 1.0e7 }).height;
    const double line = Gfx::FontTable::metricsFor(font).lineHeight();
    // A height of 45 over a line of 19 is 2.37, cut to 2; a zero line height gives 0.
    return line > 0 ? static_cast<std::int32_t>(std::trunc(height / line)) : 0;
}
