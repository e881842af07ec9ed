#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Fnd {
class Timer;
}

namespace UI {
class Button;
}

// The verification-code request and the resend count-down of the account screens.
//
// Each screen class has one counter (initial 59) shared by all its instances for the whole
// process (the Environment); it is reset to 59 only when it reaches 0, and the counters of
// different classes are independent. A screen keeps `codeBtn` and `timer` (weak or strong,
// as it likes) and has `timerEvent()`; its code action ends editing in its fields and calls
// `getCode(screen, mobile, options)`; its `timerEvent()` calls `timerEvent(screen, options)`.
// The repeating 1-s timer holds its screen until the count-down ends.
class CodeCountdown {
public:
    CodeCountdown() = delete;

    static constexpr int initialCount = 59;
    static constexpr const char* fullWidthTitleFormat = "%@（%@）";
    static constexpr const char* asciiTitleFormat = "%@(%@)";

    // How the button looks while counting and after: only title and user interaction
    // (Plain), or also the yellow colours of the password reset screen (while counting:
    // background 0xEAEAEA, title 0xFFD000; at the end: white title on 0xFFD000), or the grey
    // of the recycling pop-up (while counting: background 0xC1C1C1; at the end: 0x288DFF).
    enum class Colours { Plain, Yellow, Grey };

    struct Options {
        std::string counterName;    // the screen class: one counter per name
        std::string isCheck;        // "1", "2" or "3"
        std::string titleFormat { fullWidthTitleFormat };
        Colours colours { Colours::Plain };
    };

    // The initial looks of the code buttons (the frame must be set first: pills use it).
    enum class Look {
        Outlined,  // white background, title 0x288DFF, 0.5 border 0x288DFF, pill-shaped
        BlueBox,   // white title on 0x288DFF, corner radius 13
        BluePill,  // white title on 0x288DFF, pill-shaped
        RedTitle,  // title 0xFF0000, no background
        BlueTitle, // title 0x288DFF, no background
    };
    static void applyLook(UI::Button& button, Look look, const Fnd::Str& title);

    // The class's counter (read/write).
    static int& counter(std::string_view counterName);
    // Makes `timer` the one count-down of the counter: the timer running before it stops, so
    // the counter never falls by more than one a second.
    static void takeOver(std::string_view counterName, const std::shared_ptr<Fnd::Timer>& timer);
    // The counting looks of the button: no touches, and the counting colours of `colours`.
    static void showCounting(UI::Button& button, Colours colours);

    // Sends get_code (UserApi::getMobCode) for the number with options.isCheck. On "ok":
    // a repeating 1-s timer on the main run loop that runs `tick`, handed to `started`
    // (the screen stores it and the code button's user interaction goes off), and the toast
    // loginTextData[21]. Another state: the toast of the reply's "msg" (converted). A transport
    // failure: "error %@" is logged.
    static void request(const Fnd::Str& mobile, const Options& options, const std::shared_ptr<UI::Button>& codeBtn,
        std::function<void(const std::shared_ptr<Fnd::Timer>&)> started, std::function<void()> tick);

    // One step of the count-down on the button: the counter falls by 1 and the title becomes
    // the format with loginTextData[22] and the counter; at 0 the counter is 59 again, the
    // timer is invalidated, the button takes touches again with the title loginTextData[23].
    // Returns true when the count-down ended (the screen clears its timer).
    static bool step(UI::Button* button, const std::shared_ptr<Fnd::Timer>& timer, const Options& options);

    // The screen-side wiring. Screen has `codeBtn` (shared_ptr<UI::Button>), `timer`
    // (shared_ptr or weak_ptr of Fnd::Timer) and `timerEvent()`.
    template<class Screen>
    static void getCode(const std::shared_ptr<Screen>& screen, const Fnd::Str& mobile, const Options& options)
    {
        std::weak_ptr<Screen> weak = screen;
        request(mobile, options, screen->codeBtn,
            [weak](const std::shared_ptr<Fnd::Timer>& timer) {
                if (auto target = weak.lock())
                    target->timer = timer;
            },
            [screen] { screen->timerEvent(); });
    }
    template<class Screen>
    static void timerEvent(Screen& screen, const Options& options)
    {
        if (step(screen.codeBtn.get(), held(screen.timer), options))
            screen.timer = {};
    }

    static std::shared_ptr<Fnd::Timer> held(const std::shared_ptr<Fnd::Timer>& timer) { return timer; }
    static std::shared_ptr<Fnd::Timer> held(const std::weak_ptr<Fnd::Timer>& timer) { return timer.lock(); }
};
