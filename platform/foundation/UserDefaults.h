#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Fnd {

class Environment;
class WriteBehind;

// The client's small persistent settings, keyed by text. Values are JSON values (texts,
// numbers, booleans, lists, dictionaries, and the JSON null, which is kept distinct from a
// missing key). Dates are stored as seconds since 1970 (a double).
//
// Changes are kept in data/defaults.json through WriteBehind: the changes of one turn of the
// main loop make one write, done on the work queue after that turn (a first frame does not wait
// for the disk) and at the latest when the Environment ends, so a restart reads exactly what
// was set. A file that cannot be read as a JSON object is
// logged and replaced by an empty store. "AppleLanguages", when never set, answers the device
// profile's preferred languages, as the platform's global domain does. Any thread may use it.
class UserDefaults {
public:
    explicit UserDefaults(Environment&);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static UserDefaults& standard();
    static constexpr const char* fileName = "defaults.json";

    // The stored value, Missing when the key is absent.
    Json objectForKey(std::string_view key) const;
    // A stored text; nil when absent or not a text.
    Str stringForKey(std::string_view key) const;
    // Numeric readings of a number or a text (Json's lenient rules); 0 / false when absent.
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    // A stored list or dictionary; Missing when absent or of another kind.
    Json arrayForKey(std::string_view key) const;
    Json dictionaryForKey(std::string_view key) const;
    // A stored date (seconds since 1970); nothing when absent or not a number.
    std::optional<double> dateForKey(std::string_view key) const;

    // Setting a Missing value (or a nil text) removes the key.
    void setObject(std::string_view key, Json value);
    void setString(std::string_view key, const Str& value) { setObject(key, Json(value)); }
    void setInteger(std::string_view key, std::int64_t value) { setObject(key, Json(value)); }
    void setDouble(std::string_view key, double value) { setObject(key, Json(value)); }
    void setBool(std::string_view key, bool value) { setObject(key, Json(value)); }
    void setDate(std::string_view key, double secondsSince1970) { setObject(key, Json(secondsSince1970)); }
    void removeObjectForKey(std::string_view key);

    // Writes the store now if a change is not on disk yet; true when the file is current.
    bool synchronize();

    // Every stored key and value, as one object.
    Json dictionaryRepresentation() const;

private:
    void changed();

    Environment& m_environment;
    WriteBehind& m_writes;
    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    Json m_values;
};

// The client's valid-text test for a stored value: present, not null, a text, not empty and
// not the text "(null)".
bool isValidText(const Json& value);

}
