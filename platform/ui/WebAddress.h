#pragma once

#include <string>
#include <string_view>

namespace UI {

// Address helpers of the web view.
class WebAddress {
public:
    // The scheme in lower case; "" when there is none.
    static std::string scheme(std::string_view address);
};

}
