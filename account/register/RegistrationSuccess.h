#pragma once

#include "platform/foundation/Str.h"

#include <functional>

namespace Fnd {
class Json;
}
namespace UI {
class ViewController;
}

// The ending of both registration screens after an "ok" reply: the after-login sequence
// (the user row under `rowName`, `typedName` remembered), the marketing-analytics
// registration event, the opener told, the install-attribution event "Player Register",
// and the screen popped. False, with nothing done, when the reply's "data" starts no session
// (UserHelper::loginSucceeded).
class RegistrationSuccess {
public:
    RegistrationSuccess() = delete;

    static constexpr const char* attributionEvent = "Player Register";

    static bool finish(UI::ViewController& screen, const Fnd::Json& data, const Fnd::Str& typedName,
        const Fnd::Str& rowName, const std::function<void()>& tellOpener);
};
