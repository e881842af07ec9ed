/*
 * Shows an image and a title side by side over a stretched background, each chosen by the control
 * state. The content setters store a value per state and call updateContent, which moves the
 * values for the present state into the label and the image view and lays them out at once.
 * layoutContent computes both frames, for layoutSubviews as well as for imageRectForContentRect.
 * Actions pass through sendAction, which on a plain Button drops repeats that come too soon.
 */
#include "platform/ui/Button.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <typeinfo>

namespace UI {

Button::Button() = default;

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    auto button = alloc<Button>();
    // Set before initWithFrame, which already picks a title colour, and the default colour depends
    // on the type.
    button->m_type = type;
    button->initWithFrame({});
    return button;
}

void Button::initWithFrame(const Gfx::Rect& frame)
{
    Control::initWithFrame(frame);
    m_imageView = ImageView::make();
    m_imageView->setHidden(true);
    addSubview(m_imageView);
    m_titleLabel = Label::make();
    m_titleLabel->setFont(Gfx::Font::system(15));
    m_titleLabel->setLineBreakMode(Gfx::LineBreakMode::TruncateMiddle);
    m_titleLabel->setHidden(true);
    addSubview(m_titleLabel);
    updateContent();
}

// Tries the exact state, then selected if that bit is set, then normal. With values for normal and
// selected, selected plus highlighted finds the selected one, while highlighted alone finds the
// normal one.
template<class T>
std::optional<T> Button::lookUp(const std::map<unsigned, T>& values, unsigned state)
{
    auto it = values.find(state);
    if (it != values.end())
        return it->second;
    // Selected and highlighted together fall back to selected, then normal.
    if (state & ControlStateSelected) {
        it = values.find(ControlStateSelected);
        if (it != values.end())
            return it->second;
    }
    it = values.find(ControlStateNormal);
    if (it != values.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(Fnd::Str title, unsigned state)
{
    // A nil title removes the entry, so the state falls back again; an empty title that isn't nil
    // is stored and stops the fallback.
    if (title.isNil())
        m_titles.erase(state);
    else
        m_titles[state] = std::move(title);
    updateContent();
}

Fnd::Str Button::titleForState(unsigned state) const { return lookUp(m_titles, state).value_or(Fnd::Str()); }

void Button::setAttributedTitle(std::optional<Gfx::AttributedText> title, unsigned state)
{
    if (title)
        m_attributedTitles[state] = std::move(*title);
    else
        m_attributedTitles.erase(state);
    updateContent();
}

std::optional<Gfx::AttributedText> Button::attributedTitleForState(unsigned state) const
{
    return lookUp(m_attributedTitles, state);
}

void Button::setTitleColor(const Gfx::Color& color, unsigned state)
{
    m_titleColors[state] = color;
    updateContent();
}

Gfx::Color Button::titleColorForState(unsigned state) const
{
    // A colour set for normal is found here for the other states too, so it also wins over the
    // grey of a disabled system button. The defaults below apply only when the lookup finds
    // nothing.
    if (auto color = lookUp(m_titleColors, state))
        return *color;
    if (m_type == ButtonType::System)
        return (state & ControlStateDisabled) ? Gfx::Color::white(0.5, 0.35) : tintColor();
    return Gfx::Color::whiteColor();
}

void Button::setImage(ImagePtr image, unsigned state)
{
    // A null image is stored, not erased: the lookup finds it and stops there, so a state can show
    // no image although normal has one.
    m_images[state] = std::move(image);
    updateContent();
}

Button::ImagePtr Button::imageForState(unsigned state) const { return lookUp(m_images, state).value_or(nullptr); }

void Button::setBackgroundImage(ImagePtr image, unsigned state)
{
    m_backgroundImages[state] = std::move(image);
    updateContent();
}

Button::ImagePtr Button::backgroundImageForState(unsigned state) const
{
    return lookUp(m_backgroundImages, state).value_or(nullptr);
}

void Button::setTitleEdgeInsets(Gfx::EdgeInsets insets)
{
    m_titleEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(Gfx::EdgeInsets insets)
{
    m_imageEdgeInsets = insets;
    setNeedsLayout();
}

void Button::setEnabled(bool enabled)
{
    // The base class goes first, because updateContent reads the state that this call changes.
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected)
{
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted)
{
    Control::setHighlighted(highlighted);
    updateContent();
}

void Button::updateContent()
{
    // A setter may run before initWithFrame has made the subviews. The label is made last, so when
    // it exists the image view does too.
    if (!m_titleLabel)
        return;
    unsigned current = state();
    // The attributed lookup includes its fallback, so an attributed title for normal wins over a
    // plain title set for selected.
    if (auto attributed = attributedTitleForState(current)) {
        m_titleLabel->setAttributedText(*attributed);
    } else {
        m_titleLabel->setText(titleForState(current));
    }
    m_titleLabel->setTextColor(currentTitleColor());
    m_titleLabel->setHidden(m_titleLabel->text().isEmpty());
    m_imageView->setImage(currentImage());
    m_imageView->setHidden(!m_imageView->image());
    setNeedsLayout();
    setNeedsDisplay();
    // Lays out now and not on a later pass, so the subview frames are up to date when the setter
    // returns.
    layoutIfNeeded();
}

// Computes the frames without touching the subviews. Either pointer may be null when the caller
// wants just one of them. A missing image or title leaves its rect as it was, so callers pass in
// empty ones.
void Button::layoutContent(const Gfx::Rect& content, Gfx::Rect* titleRect, Gfx::Rect* imageRect) const
{
    auto image = currentImage();
    bool hasTitle = m_titleLabel && !m_titleLabel->text().isEmpty();
    Gfx::Size imageSize = image ? image->size() : Gfx::Size {};
    Gfx::Size titleSize = hasTitle ? m_titleLabel->sizeThatFits({ 0, 0 }) : Gfx::Size {};
    auto horizontal = contentHorizontalAlignment();
    auto vertical = contentVerticalAlignment();

    // Cuts the size down to the area, then sets the vertical position; an item 20 high in an area
    // 44 high is centred at y 12.
    auto place = [&](Gfx::Size size, const Gfx::Rect& area, double x) {
        size.width = std::min(size.width, std::max(0.0, area.width()));
        size.height = std::min(size.height, std::max(0.0, area.height()));
        if (vertical == ContentVerticalAlignment::Fill)
            size.height = std::max(0.0, area.height());
        double y = area.y() + (area.height() - size.height) / 2;
        if (vertical == ContentVerticalAlignment::Top)
            y = area.y();
        else if (vertical == ContentVerticalAlignment::Bottom)
            y = area.maxY() - size.height;
        return Gfx::Rect { x, y, size.width, size.height };
    };
    auto alignedX = [&](double width, const Gfx::Rect& area) {
        switch (horizontal) {
        case ContentHorizontalAlignment::Left:
            return area.x();
        case ContentHorizontalAlignment::Right:
            return area.maxX() - width;
        // Fill lands here as well: a single item then has the width of the area, so the result is
        // the area's left edge.
        default:
            return area.x() + (area.width() - width) / 2;
        }
    };

    if (!image || !hasTitle) {
        // One item: aligned inside the content rect less its own insets.
        if (image && imageRect) {
            Gfx::Rect area = content.inset(m_imageEdgeInsets);
            double width = horizontal == ContentHorizontalAlignment::Fill ? area.width()
                                                                           : std::min(imageSize.width, area.width());
            *imageRect = place({ width, imageSize.height }, area, alignedX(width, area));
        }
        if (hasTitle && titleRect) {
            // Here the insets shrink the area instead of shifting the item. In a content rect 100
            // wide, a left inset of 20 leaves 80, and a centred title 40 wide starts at 40.
            Gfx::Rect area = content.inset(m_titleEdgeInsets);
            double width = horizontal == ContentHorizontalAlignment::Fill ? area.width()
                                                                           : std::min(titleSize.width, area.width());
            *titleRect = place({ width, titleSize.height }, area, alignedX(width, area));
        }
        return;
    }
    // Image then title, side by side, aligned as a whole; the insets shift each one.
    double titleWidth = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
    // The image keeps its width and the title gets the rest. In a content rect 100 wide, an image
    // of 30 cuts a title of 90 to 70; with a title of 40 the pair takes 70, so centred it starts
    // at 15 and the title at 45.
    double total = imageSize.width + titleWidth;
    double x = alignedX(total, content);
    auto shift = [&](Gfx::Rect rect, const Gfx::EdgeInsets& insets) {
        // Moves the rect and keeps its size. Centred content moves by half the difference, so a
        // left inset of 10 alone shifts it by 5; left or right alignment uses the whole inset of
        // that side and ignores the other.
        double dx = horizontal == ContentHorizontalAlignment::Left ? insets.left
            : horizontal == ContentHorizontalAlignment::Right      ? -insets.right
                                                                   : (insets.left - insets.right) / 2;
        double dy = (insets.top - insets.bottom) / 2;
        return rect.offsetBy(dx, dy);
    };
    if (imageRect)
        *imageRect = shift(place(imageSize, content, x), m_imageEdgeInsets);
    if (titleRect)
        *titleRect = shift(place({ titleWidth, titleSize.height }, content, x + imageSize.width), m_titleEdgeInsets);
}

Gfx::Rect Button::imageRectForContentRect(const Gfx::Rect& contentRect) const
{
    Gfx::Rect image;
    layoutContent(contentRect, nullptr, &image);
    return image;
}

void Button::layoutSubviews()
{
    Control::layoutSubviews();
    Gfx::Rect content = bounds().inset(m_contentEdgeInsets);
    Gfx::Rect title, image;
    layoutContent(content, &title, &image);
    m_titleLabel->setFrame(title);
    m_imageView->setFrame(image);
}

Gfx::Size Button::sizeThatFits(Gfx::Size) const
{
    auto image = currentImage();
    Gfx::Size imageSize = image ? image->size() : Gfx::Size {};
    Gfx::Size titleSize = !m_titleLabel->text().isEmpty() ? m_titleLabel->sizeThatFits({ 0, 0 }) : Gfx::Size {};
    // Only the content insets add to the size; the title and image insets don't. An image of 20 by
    // 20 and a title of 50 by 18 with content insets of 5 all round give 80 by 30.
    return { imageSize.width + titleSize.width + m_contentEdgeInsets.left + m_contentEdgeInsets.right,
        std::max(imageSize.height, titleSize.height) + m_contentEdgeInsets.top + m_contentEdgeInsets.bottom };
}

void Button::draw(Gfx::Painter& painter, const Gfx::Rect&)
{
    // Painted by the button itself, so the image view and the label lie above it.
    if (auto background = currentBackgroundImage())
        painter.drawImage(*background, bounds(), Gfx::ContentMode::ScaleToFill);
}

void Button::sendAction(const TargetAction& action, Event* event)
{
    // Only the plain button class drops repeated taps; subclasses never do.
    if (typeid(*this) == typeid(Button)) {
        // An interval of 0 stands for not set and becomes 0.2 seconds, which is stored for later
        // calls.
        double interval = m_timeInterval != 0 ? m_timeInterval : 0.2;
        m_timeInterval = interval;
        if (m_isIgnoreEvent)
            return;
        if (interval > 0 && Fnd::Environment::currentOrNull()) {
            // The delayed call holds a strong reference, so the button stays alive until
            // resetState has run.
            auto self = std::static_pointer_cast<Button>(sharedView());
            Fnd::RunLoop::main().performAfterDelay(self, "resetState", interval, [self] { self->resetState(); });
        }
        // Raised before the action is sent, so a handler that triggers this same button again is
        // ignored as well.
        m_isIgnoreEvent = true;
    }
    Control::sendAction(action, event);
}

}
