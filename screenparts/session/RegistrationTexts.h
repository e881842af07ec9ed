#pragma once

#include <cstddef>
#include <string>

namespace Fnd {
class Json;
}

// What the registration, password and binding screens share: the entries of the login and
// binding text tables (an index past the end of a table gives the empty text) and the two
// readings of a server reply.
class RegistrationTexts {
public:
    RegistrationTexts() = delete;

    static std::string login(std::size_t index);
    static std::string bind(std::size_t index);

    // The reply's "state" is "ok".
    static bool isOk(const Fnd::Json& reply);
    // The toast of the reply's "msg", converted to the script in use.
    static void showMsg(const Fnd::Json& reply);
};
