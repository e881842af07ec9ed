#pragma once

#include "platform/foundation/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

class Environment;

// The client's deployment settings: endpoints, the keys of outside clients, salts. Read once
// from the bundle's config/client.json, then from the optional override file config.json in
// the data folder, whose keys replace the built-in ones one by one (the demo and the
// end-to-end tests point the client at the local server that way). Both files hold one flat
// JSON object with dotted keys ("api.endpoint"). An unreadable file is logged and ignored.
class Config {
public:
    explicit Config(Environment&);

    static Config& shared();
    static constexpr const char* builtInPath = "config/client.json";
    static constexpr const char* overrideFileName = "config.json";

    // The value of a key, Missing when absent.
    const Json& value(std::string_view key) const;
    bool has(std::string_view key) const { return !value(key).isMissing(); }

    // Typed look-ups: the fallback when the key is absent or of another kind. integer() also
    // reads a whole number written as text ("8080"), boolean() the texts "true", "false", "1", "0".
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t integer(std::string_view key, std::int64_t fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    // The texts of a list; items that are no text are skipped.
    std::vector<std::string> textList(std::string_view key, std::vector<std::string> fallback = {}) const;

    // Replaces one setting for the life of this Environment (tests); nothing is written.
    void set(std::string_view key, Json value);

    // Sets every key of a settings file (one flat JSON object) over the current values. False,
    // with a one-line reason naming the file, when it cannot be read or is not a JSON object;
    // nothing is changed then.
    bool mergeFile(const std::filesystem::path& path, std::string* error = nullptr);

    Json m_values;
};

}
