#include "platform/ui/Label.h"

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
    if (!m_attributedText && m_text == text)
        return;
    m_text = std::move(text);
    m_attributedText.reset();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<Gfx::AttributedText> text)
{
    m_attributedText = std::move(text);
    m_text = m_attributedText ? Fnd::Str(m_attributedText->string()) : Fnd::Str();
    setNeedsDisplay();
}

void Label::setFont(const Gfx::Font& font)
{
    m_font = font;
    setNeedsDisplay();
    // A container that sizes this label (a button's title) lays it out again.
    if (auto parent = superview())
        parent->setNeedsLayout();
}

void Label::setTextColor(const Gfx::Color& color)
{
    m_textColor = color;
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
    setNeedsDisplay();
}

void Label::setLineBreakMode(Gfx::LineBreakMode mode)
{
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

Gfx::TextLayout& Label::configuredLayout() const
{
    if (!m_layout)
        m_layout = std::make_unique<Gfx::TextLayout>();
    Gfx::TextLayout& layout = *m_layout;
    layout.setFont(m_font);
    layout.setColor(m_textColor);
    layout.setAlignment(m_alignment);
    layout.setLineBreakMode(m_lineBreakMode);
    layout.setNumberOfLines(m_numberOfLines);
    if (m_attributedText)
        layout.setAttributedText(*m_attributedText);
    else
        layout.setText(m_text.utf8());
    return layout;
}

Gfx::Size Label::sizeThatFits(Gfx::Size size) const
{
    if (m_text.isEmpty())
        return { 0, 0 };
    Gfx::TextLayout& layout = configuredLayout();
    double width = m_numberOfLines == 1 ? 0 : size.width;
    layout.setMaxSize({ width, 0 });
    return layout.measure();
}

Gfx::Size Label::intrinsicContentSize() const
{
    double width = m_numberOfLines == 1 ? 0 : m_preferredMaxLayoutWidth;
    return sizeThatFits({ width, 0 });
}

void Label::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    if (m_text.isEmpty())
        return;
    Gfx::TextLayout& layout = configuredLayout();
    Gfx::Rect box = bounds();
    layout.setMaxSize(box.size);
    layout.draw(painter, box, Gfx::TextLayout::VerticalPlacement::Center);
}

std::optional<size_t> Label::characterIndexAt(Gfx::Point point) const
{
    if (m_text.isEmpty())
        return std::nullopt;
    return configuredLayout().characterIndexAt(point, bounds(), Gfx::TextLayout::VerticalPlacement::Center);
}

}
