#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Geometry.h"
#include "platform/ui/Control.h"

#include <map>
#include <memory>
#include <optional>

namespace Gfx {
class Image;
}

namespace UI {

class ImageView;
class Label;

enum class ButtonType { Custom, System };

// A control with a title, an image and a background image per state (a state without its
// own value shows the normal one). Plain buttons (exactly this class, not subclasses) drop
// repeated taps: after an action is sent, further actions are dropped until timeInterval
// (0 means 0.2 s, stored back) has passed; the reset is a default-mode delayed perform, so it
// waits while a scroll tracks.
class Button : public Control {
public:
    using ImagePtr = std::shared_ptr<const Gfx::Image>;

    UI_OBJECT(Button, Control, "UIButton")
    static std::shared_ptr<Button> buttonWithType(ButtonType type);

    Button();
    void initWithFrame(const Gfx::Rect& frame) override;

    void setTitle(Fnd::Str title, unsigned state = ControlStateNormal);
    Fnd::Str titleForState(unsigned state) const;
    void setAttributedTitle(std::optional<Gfx::AttributedText> title, unsigned state = ControlStateNormal);
    std::optional<Gfx::AttributedText> attributedTitleForState(unsigned state) const;
    void setTitleColor(const Gfx::Color& color, unsigned state = ControlStateNormal);
    Gfx::Color titleColorForState(unsigned state) const;
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr imageForState(unsigned state) const;
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr backgroundImageForState(unsigned state) const;

    // What the current state shows.
    Fnd::Str currentTitle() const { return titleForState(state()); }
    Gfx::Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    Gfx::EdgeInsets contentEdgeInsets() const { return m_contentEdgeInsets; }
    Gfx::EdgeInsets titleEdgeInsets() const { return m_titleEdgeInsets; }
    void setTitleEdgeInsets(Gfx::EdgeInsets insets);
    Gfx::EdgeInsets imageEdgeInsets() const { return m_imageEdgeInsets; }
    void setImageEdgeInsets(Gfx::EdgeInsets insets);
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsImageWhenHighlighted = adjusts; }

    // Repeated-tap guard of plain buttons.
    double timeInterval() const { return m_timeInterval; }
    void setTimeInterval(double interval) { m_timeInterval = interval; }
    bool isIgnoreEvent() const { return m_isIgnoreEvent; }
    void resetState() { m_isIgnoreEvent = false; }
    void sendAction(const TargetAction& action, Event* event) override;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    void layoutSubviews() override;
    Gfx::Size sizeThatFits(Gfx::Size size) const override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

    // The rect the image takes inside the given bounds.
    Gfx::Rect imageRectForContentRect(const Gfx::Rect& contentRect) const;

private:
    template<class T>
    static std::optional<T> lookUp(const std::map<unsigned, T>& values, unsigned state);
    void updateContent();
    void layoutContent(const Gfx::Rect& contentRect, Gfx::Rect* titleRect, Gfx::Rect* imageRect) const;

    ButtonType m_type { ButtonType::Custom };
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::map<unsigned, Fnd::Str> m_titles;
    std::map<unsigned, Gfx::AttributedText> m_attributedTitles;
    std::map<unsigned, Gfx::Color> m_titleColors;
    std::map<unsigned, ImagePtr> m_images;
    std::map<unsigned, ImagePtr> m_backgroundImages;
    Gfx::EdgeInsets m_contentEdgeInsets;
    Gfx::EdgeInsets m_titleEdgeInsets;
    Gfx::EdgeInsets m_imageEdgeInsets;
    bool m_adjustsImageWhenHighlighted { true };
    double m_timeInterval { 0 };
    bool m_isIgnoreEvent { false };
};

}
