#pragma once

#include <functional>
#include <memory>

namespace UI {
class Button;
class View;
}

// Pieces the two returning-user pop-ups share: the full-screen dimmed button under everything,
// and the closing that takes the pop-up off the screen.
class RecallPopParts {
public:
    RecallPopParts() = delete;

    // A full-screen button, black at `alpha`, added to `popUp`; runs `action` on touch-up
    // inside while `target` lives.
    static std::shared_ptr<UI::Button> addDimButton(
        UI::View& popUp, double alpha, std::weak_ptr<const void> target, std::function<void()> action);
    // Hides the pop-up and takes it off its superview (the open pop-ups' count drops by one).
    static void close(UI::View& popUp);
};
