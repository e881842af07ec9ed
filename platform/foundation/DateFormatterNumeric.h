#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Fnd {

// The numeric date patterns the screens use ("yyyy-MM-dd HH:mm", "MM月dd日", ...) formatted in
// Asia/Shanghai without ICU, with ICU's results: fields y (1 to 4 letters), M, d, H, m and s
// (1 or 2 letters), quoted and other literal text; instants where the zone is a plain UTC+8
// (years 1950-1985 and 1992-9999); locales whose digits are ASCII (zh, en). Anything else is
// nothing here, for ICU to format.
class DateFormatterNumeric {
public:
    static std::optional<std::string> format(double seconds, std::string_view pattern, std::string_view timeZone,
        std::string_view locale);
};

}
