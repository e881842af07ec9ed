#pragma once

#include "platform/foundation/Json.h"

#include <string>

namespace Svc {

// How a stand-in answers a request: success (with optional data), failure with a code and
// a message, or cancel by the person; after `delay` seconds of the run loop's clock
// (0: on the next loop turn; never inside the call).
struct Outcome {
    enum class Kind { Success, Failure, Cancel };

    Kind kind { Kind::Success };
    int code { 0 };
    std::string message;
    Fnd::Json data;
    double delay { 0 };

    static Outcome success(Fnd::Json data = Fnd::Json()) { return { Kind::Success, 0, {}, std::move(data), 0 }; }
    static Outcome failure(int code, std::string message = {}) { return { Kind::Failure, code, std::move(message), Fnd::Json(), 0 }; }
    static Outcome cancel() { return { Kind::Cancel, 0, {}, Fnd::Json(), 0 }; }

    // The same answer, given `seconds` later.
    Outcome later(double seconds) const
    {
        Outcome copy = *this;
        copy.delay = seconds;
        return copy;
    }

    bool isSuccess() const { return kind == Kind::Success; }
    bool isFailure() const { return kind == Kind::Failure; }
    bool isCancel() const { return kind == Kind::Cancel; }
};

}
