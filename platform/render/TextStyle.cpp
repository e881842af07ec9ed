/*
 * Overlays one set of text attributes on another: unset optionals leave the value here alone.
 */
#include "platform/render/TextStyle.h"

namespace Gfx {

void TextAttributes::merge(const TextAttributes& other)
{
    if (other.font)
        font = other.font;
    if (other.color)
        color = other.color;
    if (other.kern)
        kern = other.kern;
    // Replaced as a whole: even default spacing or indent in the other style overrides the one
    // here.
    if (other.paragraph)
        paragraph = other.paragraph;
    if (other.backgroundColor)
        backgroundColor = other.backgroundColor;
    if (other.underline)
        underline = other.underline;
    if (other.strikethrough)
        strikethrough = other.strikethrough;
    if (other.attachment)
        attachment = other.attachment;
}

}
