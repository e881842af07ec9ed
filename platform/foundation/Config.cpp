/*
 * Fills one table of settings from up to two files and answers typed look-ups from it. The
 * constructor merges the bundle's file first and the data folder's second, so for a key in both
 * the later file wins. The typed look-ups all go through value() and turn a missing or unsuitable
 * value into the caller's fallback, so a bad setting does not stop the client.
 */
#include "platform/foundation/Config.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"

#include <charconv>

namespace Fnd {

Config::Config(Environment& environment)
    : m_values(Json::object())
{
    std::string error;
    if (!mergeFile(environment.resourceDir() / builtInPath, &error))
        logWarning("Config: " + error);
    // The override file is optional: only a file that is there but unusable is reported.
    auto overrides = environment.dataDir() / overrideFileName;
    if (std::filesystem::exists(overrides) && !mergeFile(overrides, &error))
        logWarning("Config: " + error + ", ignored");
}

Config& Config::shared() { return Environment::current().get<Config>(); }

bool Config::mergeFile(const std::filesystem::path& path, std::string* error)
{
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    auto bytes = AtomicFile::read(path);
    if (!bytes)
        return fail("cannot read the settings file " + path.string());
    std::string parseError;
    auto parsed = Json::parse(*bytes, &parseError);
    // Also refuses text that parses but holds a list or a bare number. The reason then ends
    // without a colon if the parser gave no message.
    if (!parsed.isObject())
        return fail("the settings file " + path.string() + " is not a JSON object" + (parseError.empty() ? "" : ": " + parseError));
    // Runs only once the whole text has parsed. The merge is by top-level key: an object as a
    // value replaces the earlier one whole.
    for (auto& [key, value] : parsed.entries())
        m_values.set(key, value);
    return true;
}

const Json& Config::value(std::string_view key) const { return m_values[key]; }

std::string Config::text(std::string_view key, std::string_view fallback) const
{
    auto& found = value(key);
    return found.isText() ? found.text() : std::string(fallback);
}

std::int64_t Config::integer(std::string_view key, std::int64_t fallback) const
{
    auto& found = value(key);
    if (found.isInteger() || found.isDouble())
        return found.int64Value();
    if (found.isText()) {
        auto& text = found.text();
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must fill the text: "8080" gives 8080, while "8080x", " 80", an empty text or
        // one past 64 bits gives the fallback.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return number;
    }
    return fallback;
}

bool Config::boolean(std::string_view key, bool fallback) const
{
    auto& found = value(key);
    if (found.isBool())
        return found.boolValue();
    if (found.isInteger())
        return found.int64Value() != 0;
    if (found.isText()) {
        // Matched exactly, so "TRUE" or "yes" ends at the fallback.
        if (found.text() == "true" || found.text() == "1")
            return true;
        if (found.text() == "false" || found.text() == "0")
            return false;
    }
    return fallback;
}

std::vector<std::string> Config::textList(std::string_view key, std::vector<std::string> fallback) const
{
    auto& found = value(key);
    // The fallback stands in for a value that is no list; a list without any texts gives an empty
    // result instead.
    if (!found.isArray())
        return fallback;
    std::vector<std::string> texts;
    for (auto& item : found.items()) {
        if (item.isText())
            texts.push_back(item.text());
    }
    return texts;
}

void Config::set(std::string_view key, Json value) { m_values.set(key, std::move(value)); }

}
