#pragma once

#include "platform/render/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace UI {
class ImageView;
class Label;
class View;
}

// The note bubble of a record row: a clear full-screen mask whose tap runs `onMaskTap`, and
// the note in a rounded label with a small arrow, 30 points under the row's top, or 30 points
// over it when the row lies in the lowest 250 points of the screen.
class RemarkBubble {
public:
    struct Look {
        std::uint32_t background;
        std::uint32_t text;
    };

    // Closes a bubble already shown, then shows `note` (as given) over `parent` for a row
    // whose top is at `rowY` in `parent`.
    void show(UI::View& parent, double rowY, const std::string& note, Look look, std::function<void()> onMaskTap);
    void close();

    const std::shared_ptr<UI::View>& mask() const { return m_mask; }
    const std::shared_ptr<UI::View>& tipView() const { return m_tipView; }
    const std::shared_ptr<UI::Label>& tipLabel() const { return m_tipLabel; }
    const std::shared_ptr<UI::ImageView>& tipArrow() const { return m_tipArrow; }

private:
    std::shared_ptr<UI::View> m_mask;
    std::shared_ptr<UI::View> m_tipView;
    std::shared_ptr<UI::Label> m_tipLabel;
    std::shared_ptr<UI::ImageView> m_tipArrow;
};
