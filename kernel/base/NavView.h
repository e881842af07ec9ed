#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
}

// The see-through bar of the scrolling detail pages: back, share and download-manager
// buttons and a title over the content, fading to an opaque white bar with dark icons as
// the content scrolls up to `limitHeight`. The host gives it the frame
// (0, 0, screen width, status-bar height + 44).
class NavView : public UI::View {
public:
    UI_OBJECT(NavView, UI::View)

    NavView();
    ~NavView() override;
    void initWithFrame(const Gfx::Rect& frame) override;
    void initSubview();

    // Stores the text and shows it, converted to the interface's script, in titleLab.
    const Fnd::Str& title() const { return m_title; }
    void setTitle(Fnd::Str title);

    // The fade for the current vertical scroll offset.
    void setNavAlpha(double offset);

    void to_back();
    void to_share();
    void to_downManager();

    std::function<void()> backClick;
    std::function<void()> shareClick;
    std::function<void()> downManagerClick;
    // The scroll offset at which the bar is fully opaque.
    double limitHeight { 0 };

    const std::shared_ptr<UI::Button>& backBtn() const { return m_backBtn; }
    const std::shared_ptr<UI::ImageView>& backImg() const { return m_backImg; }
    const std::shared_ptr<UI::Button>& shareBtn() const { return m_shareBtn; }
    const std::shared_ptr<UI::Label>& titleLab() const { return m_titleLab; }
    const std::shared_ptr<UI::Button>& downBtn() const { return m_downBtn; }
    const std::shared_ptr<UI::Label>& pointLab() const { return m_pointLab; }

private:
    Fnd::Str m_title;
    std::shared_ptr<UI::Button> m_backBtn;
    std::shared_ptr<UI::ImageView> m_backImg;
    std::shared_ptr<UI::Button> m_shareBtn;
    std::shared_ptr<UI::Label> m_titleLab;
    std::shared_ptr<UI::Button> m_downBtn;
    std::shared_ptr<UI::Label> m_pointLab;
};
