#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace UI {
class Button;
}

// The base of the gift pop-ups: a black layer at alpha 0.4 over the whole screen it is added
// to, holding a white card with corner radius 5. Taps on the layer do nothing; a pop-up goes
// away only through its own buttons (`close`).
class GiftPopView : public UI::View {
public:
    UI_OBJECT(GiftPopView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void close() { removeFromSuperview(); }
    const std::shared_ptr<UI::View>& card() const { return m_card; }
    // The button that closes the pop-up.
    const std::shared_ptr<UI::Button>& closeButton() const { return m_closeButton; }

    // The copy action of the claim pop-ups: the code on the general pasteboard, as received,
    // and the toast "兑换码已复制到剪切板"; the pop-up stays.
    static void copyCode(const std::string& code);

protected:
    void makeCard(const Gfx::Rect& frame);
    // The blue title bar across the card: the tick (or another) picture at `pictureX` and the
    // title right of it, `titleWidth` wide.
    void addTitleBar(double pictureX, std::shared_ptr<const Gfx::Image> picture, const Fnd::Str& title, double titleWidth);
    // A pill button with a blue title and border.
    std::shared_ptr<UI::Button> addOutlinedButton(const Gfx::Rect& frame, const Fnd::Str& title, double radius, std::function<void()> action);
    // The grey footer from `y` with the "关闭" button.
    void addCloseFooter(double y);

    std::shared_ptr<UI::Button> m_closeButton;

private:
    std::shared_ptr<UI::View> m_card;
};
