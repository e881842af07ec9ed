#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Gfx {

class FontConfig;
class Painter;

// Lays out plain or attributed text with the pinned fonts, measures it and draws it.
// One measuring rule holds everywhere:
//   height = lines × (ascent + descent + leading) + (lines − 1) × line spacing,
// each line as tall as the tallest face its runs use, with the line metrics of the font
// table (CJK characters count in their fallback face); kern is added after every
// character; width is the widest line. Sizes are in points and never rounded.
// Lines break between words; a word wider than the max width breaks between characters,
// so that no line is wider than it (only a single character can be).
class TextLayout {
public:
    enum class VerticalPlacement { Top, Center };

    explicit TextLayout(FontConfig* fonts = nullptr); // null: FontConfig::shared()
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // Plain text in the default attributes below.
    void setText(std::string text);
    // Attributed text; unset attributes fall back to the defaults below.
    void setAttributedText(const AttributedText& text);

    // Defaults (the label's own properties).
    void setFont(const Font& font);
    void setColor(const Color& color);
    void setKern(double kern);
    void setLineSpacing(double spacing);
    void setAlignment(TextAlignment alignment);
    void setLineBreakMode(LineBreakMode mode);

    // 0: any number of lines.
    void setNumberOfLines(int lines);
    // The box to lay out in; a dimension <= 0 or infinite is unbounded.
    void setMaxSize(Size size);

    // The bounding size of the visible lines (within the max size, number of lines).
    Size measure();
    // The number of visible lines.
    int lineCount();
    // Every line the text breaks into within the max width, before any line limit.
    int totalLineCount();
    // The byte offset in the text where visible line `index` starts (the text's size past
    // the last line).
    std::size_t lineStart(int index);
    // The height of the first `count` visible lines, with the spacing between them.
    double linesHeight(int count);

    // Draws the visible lines inside rect (the max width becomes the rect's width);
    // lines that do not fit are cut according to the line break mode of the text.
    void draw(Painter& painter, const Rect& rect, VerticalPlacement placement = VerticalPlacement::Top);
    // The UTF-16 index of the character under `point` when the text is drawn as draw() does in
    // rect; nothing when the point lies on no character.
    std::optional<size_t> characterIndexAt(Point point, const Rect& rect, VerticalPlacement placement = VerticalPlacement::Top);
    // Editing geometry, as draw() places the text in rect; indexes are UTF-16 units, clamped.
    // The caret before `index`: zero wide, as tall as its line.
    Rect caretRect(size_t index, const Rect& rect, VerticalPlacement placement = VerticalPlacement::Top);
    // One rectangle per line the units [from, to) lie on.
    std::vector<Rect> selectionRects(size_t from, size_t to, const Rect& rect, VerticalPlacement placement = VerticalPlacement::Top);
    // The caret index nearest to `point` (the nearest line, then the nearest edge of a character).
    size_t closestIndex(Point point, const Rect& rect, VerticalPlacement placement = VerticalPlacement::Top);

    // One-shot helpers.
    static Size measure(const std::string& text, const Font& font, Size maxSize, double kern = 0, double lineSpacing = 0,
        LineBreakMode mode = LineBreakMode::WordWrap);
    static Size measure(const AttributedText& text, Size maxSize, const Font& defaultFont = Font::system(17));

    // The bytes of text every layout of this process has handed to pango so far (each build
    // of a layout counts its whole text): the work of laying out, for tests of long texts.
    static std::size_t laidOutBytes();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
