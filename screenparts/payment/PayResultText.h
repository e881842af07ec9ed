#pragma once

#include <string>

// The value a recharge page reads from a "PayResult" query text: what follows the first "=" of
// the second "&"-separated part (of the only part when there is no "&"); "" without a "=".
class PayResultText {
public:
    PayResultText() = delete;

    static std::string value(const std::string& result);
};
