#pragma once

#include <string>
#include <string_view>

namespace UI {

// Address helpers of the web view.
class WebAddress {
public:
    // `reference` resolved against `base` (RFC 3986, dot segments removed). A reference with
    // a scheme is returned as it is.
    static std::string resolve(std::string_view base, std::string_view reference);
    // The scheme in lower case; "" when there is none.
    static std::string scheme(std::string_view address);
    // The address without its fragment.
    static std::string withoutFragment(std::string_view address);
    // "scheme://host[:port]" in lower case, without user information or a default port;
    // "" for an address without a host.
    static std::string origin(std::string_view address);
    // The Referer a page at `from` sends to `to` (strict-origin-when-cross-origin): the
    // whole address (without fragment and user information) to its own origin, its origin
    // alone to another one, nothing from https to http nor from a page not on http(s).
    static std::string referrer(std::string_view from, std::string_view to);
};

}
