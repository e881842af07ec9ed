/*
 * Turns ranges of a label's text into tappable links. m_plain holds the text with the link colours
 * but without a pressed background, and the shown text is rebuilt from it. A touch that begins on
 * a link is tracked by the link's index in m_links: moves switch the pressed background on and
 * off, and a lift on the same link queues its action. Other touches go to the base class.
 */
#include "platform/ui/LinkLabel.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Touch.h"

namespace UI {

LinkLabel::LinkLabel()
{
    setUserInteractionEnabled(true);
}

// m_began and m_pressed are indexes into m_links, so they are dropped with it; the rest of a touch
// in progress then goes to the base class.
void LinkLabel::setAttributedText(std::optional<Gfx::AttributedText> text)
{
    m_links.clear();
    m_pressed.reset();
    m_began.reset();
    m_tracking = false;
    m_plain = text;
    Label::setAttributedText(std::move(text));
}

void LinkLabel::addLink(Gfx::TextRange range, const Gfx::Color& color, const Gfx::Color& pressedBackground, std::function<void()> action)
{
    if (!m_plain || range.length == 0 || range.end() > m_plain->length())
        return;
    Gfx::TextAttributes colour;
    colour.color = color;
    m_plain->addAttributes(range, colour);
    m_links.push_back({ range, color, pressedBackground, std::move(action) });
    // The base version is called because this class's own would clear the link just added.
    Label::setAttributedText(m_plain);
}

std::optional<size_t> LinkLabel::linkAtIndex(size_t index) const
{
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (index >= m_links[i].range.location && index < m_links[i].range.end())
            return i;
    }
    return std::nullopt;
}

bool LinkLabel::tapLink(Gfx::TextRange range)
{
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (m_links[i].range == range) {
            queueAction(i);
            return true;
        }
    }
    return false;
}

std::optional<size_t> LinkLabel::linkUnder(const TouchSet& touches) const
{
    if (touches.empty())
        return std::nullopt;
    auto index = characterIndexAt(touches.front()->locationInView(this));
    return index ? linkAtIndex(*index) : std::nullopt;
}

void LinkLabel::setPressed(std::optional<size_t> link)
{
    if (link == m_pressed || !m_plain)
        return;
    m_pressed = link;
    // Starting from a copy of m_plain takes away the previous link's background without having to
    // undo it.
    Gfx::AttributedText shown = *m_plain;
    if (m_pressed) {
        Gfx::TextAttributes background;
        background.backgroundColor = m_links[*m_pressed].pressedBackground;
        shown.addAttributes(m_links[*m_pressed].range, background);
    }
    Label::setAttributedText(std::move(shown));
}

void LinkLabel::queueAction(size_t link)
{
    // A copy, so the queued call still has its function if the links are replaced before it runs.
    auto action = m_links[link].action;
    if (!action)
        return;
    Fnd::RunLoop::main().dispatchAsync(std::move(action));
}

void LinkLabel::touchesBegan(const TouchSet& touches, Event* event)
{
    m_began = linkUnder(touches);
    m_tracking = m_began.has_value();
    if (!m_tracking) {
        Label::touchesBegan(touches, event);
        return;
    }
    setPressed(m_began);
}

void LinkLabel::touchesMoved(const TouchSet& touches, Event* event)
{
    if (!m_tracking) {
        Label::touchesMoved(touches, event);
        return;
    }
    // The press shows only while the finger stays on the link it began on.
    setPressed(linkUnder(touches) == m_began ? m_began : std::nullopt);
}

void LinkLabel::touchesEnded(const TouchSet& touches, Event* event)
{
    if (!m_tracking) {
        Label::touchesEnded(touches, event);
        return;
    }
    m_tracking = false;
    setPressed(std::nullopt);
    // m_began is kept while the finger is off the link, so sliding away and back before lifting
    // still counts as a tap.
    if (m_began && linkUnder(touches) == m_began)
        queueAction(*m_began);
}

void LinkLabel::touchesCancelled(const TouchSet& touches, Event* event)
{
    if (!m_tracking) {
        Label::touchesCancelled(touches, event);
        return;
    }
    m_tracking = false;
    setPressed(std::nullopt);
}

}
