#pragma once

#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include <cstddef>
#include <memory>
#include <optional>

namespace Gfx {

class Image;

// A range of UTF-16 code units, as the screens count characters.
struct TextRange {
    size_t location { 0 };
    size_t length { 0 };
    bool operator==(const TextRange&) const = default;
    size_t end() const { return location + length; }
};

enum class TextAlignment { Natural, Left, Center, Right, Justified };

// How lines break and how the last visible line is cut when the text does not fit.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct ParagraphStyle {
    double lineSpacing { 0 };
    TextAlignment alignment { TextAlignment::Natural };
    LineBreakMode lineBreakMode { LineBreakMode::WordWrap };
    double firstLineHeadIndent { 0 };
    bool operator==(const ParagraphStyle&) const = default;
};

// An inline image drawn in place of one character (U+FFFC). The bounds give its size and
// its offset from the baseline (y up, as the kit has it: a negative y lowers the image).
struct TextAttachment {
    std::shared_ptr<const Image> image; // may be null: an empty space of the bounds' size
    Rect bounds;
    bool operator==(const TextAttachment&) const = default;
};

// The attributes of a run of attributed text. An unset field takes the layout's default.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<double> kern;
    std::optional<ParagraphStyle> paragraph;
    std::optional<Color> backgroundColor;
    std::optional<bool> underline;
    std::optional<bool> strikethrough;
    std::optional<TextAttachment> attachment;
    bool operator==(const TextAttributes&) const = default;

    // Fields set in `other` replace those here.
    void merge(const TextAttributes& other);
};

}
