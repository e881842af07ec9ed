/*
 * Holds a text and its style and hands both to one shared TextLayout, which is set up anew before
 * it measures, fits, draws or finds a character. Changes that can alter the text's size go through
 * textChanged(), which drops the cached font scale; the scale is worked out again when next asked
 * for.
 */
#include "platform/ui/Label.h"

#include "platform/render/FontFitting.h"
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"

namespace UI {

Label::Label()
{
    setUserInteractionEnabled(false);
}

Label::~Label() = default;

void Label::setText(Fnd::Str text)
{
    // An equal string is a reason to stop only without attributed text, which must otherwise be
    // cleared.
    if (!m_attributedText && m_text == text)
        return;
    m_text = std::move(text);
    m_attributedText.reset();
    textChanged();
}

void Label::setAttributedText(std::optional<Gfx::AttributedText> text)
{
    m_attributedText = std::move(text);
    m_text = m_attributedText ? Fnd::Str(m_attributedText->string()) : Fnd::Str();
    textChanged();
}

void Label::setFont(const Gfx::Font& font)
{
    m_font = font;
    textChanged();
    // A container that sizes this label (a button's title) lays it out again.
    if (auto parent = superview())
        parent->setNeedsLayout();
}

void Label::setTextColor(const Gfx::Color& color)
{
    m_textColor = color;
    // Colour does not change the text's size, so the fitted scale stays.
    setNeedsDisplay();
}

void Label::setTextAlignment(Gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines)
{
    m_numberOfLines = lines < 0 ? 0 : lines;
    textChanged();
}

void Label::setLineBreakMode(Gfx::LineBreakMode mode)
{
    m_lineBreakMode = mode;
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSizeToFitWidth = adjusts;
    textChanged();
}

void Label::setMinimumScaleFactor(double factor)
{
    m_minimumScaleFactor = factor;
    textChanged();
}

void Label::textChanged()
{
    // The cached fit is compared by box size alone, so a setter that affects the fit has to come
    // through here.
    m_fit.reset();
    setNeedsDisplay();
}

Gfx::TextLayout& Label::configuredLayout(double scale) const
{
    if (!m_layout)
        m_layout = std::make_unique<Gfx::TextLayout>();
    Gfx::TextLayout& layout = *m_layout;
    layout.setColor(m_textColor);
    layout.setAlignment(m_alignment);
    layout.setLineBreakMode(m_lineBreakMode);
    layout.setNumberOfLines(m_numberOfLines);
    Gfx::FontFitting::setText(layout, m_font, m_attributedText, m_text.utf8(), scale);
    return layout;
}

double Label::fontScale() const
{
    if (!m_adjustsFontSizeToFitWidth || m_text.isEmpty())
        return 1;
    const Gfx::Size box = bounds().size;
    if (!m_fit || m_fit->box != box) {
        Gfx::TextLayout& layout = configuredLayout();
        m_fit = Fit { box, Gfx::FontFitting::fit(layout, m_font, m_attributedText, m_text.utf8(), m_numberOfLines, box, m_minimumScaleFactor) };
    }
    return m_fit->scale;
}

Gfx::Font Label::drawnFont() const { return Gfx::FontFitting::scaled(m_font, fontScale()); }

Gfx::Size Label::sizeThatFits(Gfx::Size size) const
{
    if (m_text.isEmpty())
        return { 0, 0 };
    Gfx::TextLayout& layout = configuredLayout();
    // A single line is measured with width 0, which sets no limit, so the given width does not
    // matter.
    double width = m_numberOfLines == 1 ? 0 : size.width;
    layout.setMaxSize({ width, 0 });
    return layout.measure();
}

void Label::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_text.isEmpty())
        return;
    // fontScale() may set the shared layout to scale 1 to fit the text. As an argument it finishes
    // before configuredLayout() sets the drawing scale.
    Gfx::TextLayout& layout = configuredLayout(fontScale());
    Gfx::Rect box = bounds();
    layout.setMaxSize(box.size);
    layout.draw(painter, box, Gfx::TextLayout::VerticalPlacement::Center);
}

std::optional<size_t> Label::characterIndexAt(Gfx::Point point) const
{
    if (m_text.isEmpty())
        return std::nullopt;
    // Uses the scale and the centred placement of draw(), so that the point meets the characters
    // where they are drawn.
    return configuredLayout(fontScale()).characterIndexAt(point, bounds(), Gfx::TextLayout::VerticalPlacement::Center);
}

}
