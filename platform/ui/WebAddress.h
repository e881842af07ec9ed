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
};

}
