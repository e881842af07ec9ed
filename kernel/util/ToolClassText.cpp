/*
 * Builds attributed text and measures plain text for labels. labelColor and labelFont style one
 * range of the text, while getAttributedStringWithLineSpace styles all of it. getSpaceLabelHeight
 * measures with the same character wrapping as that paragraph style, so its size suits such text
 * only when font, kern and line spacing are the same in both calls.
 */
#include "kernel/util/ToolClass.h"

#include "platform/render/TextLayout.h"

#include <algorithm>

namespace {

Gfx::ParagraphStyle toolClassParagraphStyle(double lineSpacing)
{
    Gfx::ParagraphStyle style;
    style.lineSpacing = lineSpacing;
    style.lineBreakMode = Gfx::LineBreakMode::CharWrap;
    style.alignment = Gfx::TextAlignment::Left;
    style.firstLineHeadIndent = 0;
    return style;
}

// The length comes first here but the start comes first in the range. A negative start moves to 0
// and the length is kept, so (4, -2) covers 4 from 0.
Gfx::TextRange toolClassRange(std::uint64_t length, std::int32_t from)
{
    return { static_cast<std::size_t>(std::max<std::int32_t>(from, 0)), static_cast<std::size_t>(length) };
}

}

Gfx::AttributedText ToolClass::labelColor(const Fnd::Str& text, const Gfx::Color& color, std::uint64_t length, std::int32_t from)
{
    if (text.isEmpty())
        return {};
    Gfx::AttributedText attributed(text.utf8());
    Gfx::TextAttributes attributes;
    attributes.color = color;
    attributed.addAttributes(toolClassRange(length, from), attributes);
    return attributed;
}

Gfx::AttributedText ToolClass::labelFont(const Fnd::Str& text, const Gfx::Font& font, std::uint64_t length, std::int32_t from)
{
    if (text.isEmpty())
        return {};
    Gfx::AttributedText attributed(text.utf8());
    Gfx::TextAttributes attributes;
    attributes.font = font;
    attributed.addAttributes(toolClassRange(length, from), attributes);
    return attributed;
}

Gfx::AttributedText ToolClass::getAttributedStringWithLineSpace(double lineSpace, double kern, const Gfx::Font& font, const Fnd::Str& text)
{
    Gfx::TextAttributes attributes;
    attributes.paragraph = toolClassParagraphStyle(lineSpace);
    attributes.kern = kern;
    attributes.font = font;
    return Gfx::AttributedText(text.utf8(), attributes);
}

Gfx::Size ToolClass::getSpaceLabelHeight(const Fnd::Json& text, const Gfx::Font& font, double width, double kern, double space)
{
    if (text.isNullOrMissing())
        return {};
    // Values that are not text, such as numbers, are measured as their description. The layout is
    // given a height limit of 1000.
    return Gfx::TextLayout::measure(text.isText() ? text.text() : dataChangeString(text), font, { width, 1000 }, kern, space,
        Gfx::LineBreakMode::CharWrap);
}
