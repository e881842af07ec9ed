#pragma once

#include "platform/render/Geometry.h"

#include <memory>
#include <vector>

namespace UI {

class Event;
class GestureRecognizer;
class Touch;
class View;
class Window;

// Routes a window's touches through gesture recognizers (the window's event interceptor).
//
// A touch that begins is hit-tested; the enabled recognizers of the hit view and of its
// ancestors (nearest first) whose delegates accept the touch take part until every touch has
// lifted. Each event goes to those recognizers first, then to the views under the touches,
// except touches withheld from the views because a recognizer with cancelsTouchesInView
// recognized (those views got touchesCancelled). Tap counts: a touch that begins within
// 0.35 s and 40 points of the previous tap counts one more tap.
class GestureArena : public std::enable_shared_from_this<GestureArena> {
public:
    // Seconds within which a touch that begins counts one more tap.
    static constexpr double tapInterval = 0.35;

    // Makes an arena for the window and installs it as the window's event interceptor.
    static void install(Window& window);

    bool handleEvent(Window& window, Event& event);

    // Asked by a recognizer that wants to begin (or, discrete, to end from possible): false
    // when another recognizer of the same touches already recognizes and the two may not act
    // together.
    bool mayBegin(GestureRecognizer& recognizer);
    // Told by a recognizer that began or recognized: the other possible recognizers that may
    // not act together fail, and with cancelsTouchesInView the views lose its touches.
    void didRecognize(GestureRecognizer& recognizer);

    static bool recognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b);

private:
    struct TouchRecord {
        std::shared_ptr<Touch> touch;
        std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
        Gfx::Point start;
        bool deliveredToView { false };
        bool withheld { false };
    };

    TouchRecord* recordFor(const Touch* touch);
    void beginTouch(Window& window, Event& event, const std::shared_ptr<Touch>& touch);
    void endSessionIfIdle();

    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
    std::vector<TouchRecord> m_records;
    double m_lastTapTime { -1e9 };
    Gfx::Point m_lastTapLocation;
    int m_lastTapCount { 0 };
};

}
