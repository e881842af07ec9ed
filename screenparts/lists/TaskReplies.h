#pragma once

#include "platform/foundation/Json.h"

#include <string>

// How the task pages read their replies. Never instantiated.
class TaskReplies {
public:
    TaskReplies() = delete;

    // Whether "state" is "ok".
    static bool isOk(const Fnd::Json& reply);
    // Toasts the reply's "msg", converted to the user's characters.
    static void toastMsg(const Fnd::Json& reply);
    // The "data" dictionary of an "ok" reply; nullptr after toasting the "msg" of any other
    // state, and for a "data" of another shape (the page stays as it was).
    static const Fnd::Json* okData(const Fnd::Json& reply);
    // The text form of a status value when it is one (not empty, not "(null)"), else `current`.
    static std::string statusOr(const Fnd::Json& value, const std::string& current);
};
