#pragma once

#include "platform/ui/View.h"

namespace UI {

enum class ActivityIndicatorStyle { White, WhiteLarge, Gray };

// A spinner: while animating its layer turns under the named animation "rotationAnimation"
// (repeating, so it never keeps the loop busy); hidden when stopped unless told otherwise.
class ActivityIndicatorView : public View {
public:
    UI_OBJECT_IDENTITY(ActivityIndicatorView, View, "UIActivityIndicatorView")
    static std::shared_ptr<ActivityIndicatorView> make(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

    void initWithFrame(const Gfx::Rect& frame) override;
    ActivityIndicatorStyle style() const { return m_style; }
    void setStyle(ActivityIndicatorStyle style);
    Gfx::Color color() const { return m_color; }
    void setColor(const Gfx::Color& color);

    void startAnimating();
    void stopAnimating();

    void didMoveToWindow() override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    void addSpin();

    ActivityIndicatorStyle m_style { ActivityIndicatorStyle::White };
    Gfx::Color m_color { Gfx::Color::whiteColor() };
    bool m_hidesWhenStopped { true };
    bool m_animating { false };
};

}
