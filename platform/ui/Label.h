#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace Gfx {
class TextLayout;
}

namespace UI {

// A read-only text: one line with tail truncation by default, drawn centred vertically in
// its bounds. User interaction is off by default. A label may shrink its font to fit its width.
class Label : public View {
public:
    UI_OBJECT(Label, View, "UILabel")

    Label();
    ~Label() override;

    // Setting text clears attributed text; setting attributed text sets text to its string.
    const Fnd::Str& text() const { return m_text; }
    void setText(Fnd::Str text);
    const std::optional<Gfx::AttributedText>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<Gfx::AttributedText> text);

    const Gfx::Font& font() const { return m_font; }
    void setFont(const Gfx::Font& font);
    Gfx::Color textColor() const { return m_textColor; }
    void setTextColor(const Gfx::Color& color);
    Gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Gfx::TextAlignment alignment);
    // 0: any number of lines.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    Gfx::LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(Gfx::LineBreakMode mode);

    // Off by default. On: the text is drawn with its fonts scaled down as far as needed for the
    // whole text to show in the bounds (one line: within the width; more lines: within the
    // width, line limit and height), never below minimumScaleFactor of their sizes; what does
    // not fit even there is cut as the line break mode says.
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSizeToFitWidth; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // 0.5 by default: the kit's own default, 0, lets a long text shrink to a tiny size, and no
    // screen sets one.
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);
    // The font the text is drawn in within the current bounds: font(), scaled down when the
    // label shrinks its text to fit.
    Gfx::Font drawnFont() const;

    // Sizes are the text's in font(), unshrunk.
    // One line: the text's natural size. More lines: wrapped within size.width (when > 0).
    Gfx::Size sizeThatFits(Gfx::Size size) const override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;
    // The UTF-16 index of the character drawn under a point of the bounds; nothing off the text.
    std::optional<size_t> characterIndexAt(Gfx::Point point) const;

private:
    // The label's one text layout, shared by measuring and drawing; it lays the text out
    // again only when the text, a text property or the box changed.
    Gfx::TextLayout& configuredLayout(double scale = 1) const;
    // The scale of the fonts drawn in the bounds (1 unless shrinking); fitted once per bounds
    // size and text.
    double fontScale() const;
    void textChanged();

    Fnd::Str m_text;
    std::optional<Gfx::AttributedText> m_attributedText;
    Gfx::Font m_font { Gfx::Font::system(17) };
    Gfx::Color m_textColor { Gfx::Color::black() };
    Gfx::TextAlignment m_alignment { Gfx::TextAlignment::Natural };
    int m_numberOfLines { 1 };
    Gfx::LineBreakMode m_lineBreakMode { Gfx::LineBreakMode::TruncateTail };
    bool m_adjustsFontSizeToFitWidth { false };
    double m_minimumScaleFactor { 0.5 };
    struct Fit {
        Gfx::Size box;
        double scale { 1 };
    };
    mutable std::optional<Fit> m_fit;
    mutable std::unique_ptr<Gfx::TextLayout> m_layout;
};

}
