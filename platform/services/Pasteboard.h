#pragma once

#include "platform/foundation/Str.h"

namespace Svc {

// The general pasteboard.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    static Pasteboard& general();

    virtual void setString(const Fnd::Str& text) = 0;
    // Nil when it holds no text.
    virtual Fnd::Str string() const = 0;
};

}
