#pragma once

#include "platform/render/Color.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Label.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UI {

// A label whose attributed text carries links: ranges with their own colour, a background
// shown while a finger presses them, and a tap action. The action runs on a later turn of the
// main run loop, never inside the touch handling. Touches that start off every link go on to
// the next responder (a table row under the label still gets its tap). User interaction is on.
class LinkLabel : public Label {
public:
    UI_OBJECT(LinkLabel, Label)

    struct Link {
        Gfx::TextRange range;
        Gfx::Color color;
        Gfx::Color pressedBackground;
        std::function<void()> action;
    };

    LinkLabel();

    // Drops the links: they belong to the text they were added to.
    void setAttributedText(std::optional<Gfx::AttributedText> text);
    // Colours the range of the current attributed text and makes it a link. A range outside
    // the text, or empty, is not added.
    void addLink(Gfx::TextRange range, const Gfx::Color& color, const Gfx::Color& pressedBackground, std::function<void()> action);
    const std::vector<Link>& links() const { return m_links; }
    // The link at a UTF-16 index (the first added wins where they overlap).
    std::optional<size_t> linkAtIndex(size_t index) const;
    // The index of the link pressed now.
    std::optional<size_t> pressedLink() const { return m_pressed; }

    // What a tap on the link with exactly this range does (tests): its action is queued on
    // the main loop. False when no link has the range.
    bool tapLink(Gfx::TextRange range);

    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;

private:
    std::optional<size_t> linkUnder(const TouchSet& touches) const;
    void setPressed(std::optional<size_t> link);
    void queueAction(size_t link);

    std::vector<Link> m_links;
    // The text as set, without the pressed background.
    std::optional<Gfx::AttributedText> m_plain;
    std::optional<size_t> m_pressed;
    // The link the current touch began on.
    std::optional<size_t> m_began;
    // Whether the current touch began on a link (else it went on to the next responder).
    bool m_tracking { false };
};

}
