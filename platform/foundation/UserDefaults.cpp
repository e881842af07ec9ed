#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WriteBehind.h"

namespace Fnd {

namespace {
constexpr std::string_view kUserDefaultsLanguagesKey = "AppleLanguages";
}

bool isValidText(const Json& value) { return value.isText() && !value.text().empty() && value.text() != "(null)"; }

UserDefaults::UserDefaults(Environment& environment)
    : m_environment(environment)
    , m_writes(environment.get<WriteBehind>())
    , m_path(environment.dataDir() / fileName)
    , m_values(Json::object())
{
    auto bytes = AtomicFile::read(m_path);
    if (!bytes)
        return;
    std::string error;
    auto parsed = Json::parse(*bytes, &error);
    if (!parsed.isObject()) {
        logWarning("UserDefaults: " + m_path.string() + " is damaged, starting with empty defaults"
            + (error.empty() ? "" : ": " + error));
        return;
    }
    m_values = std::move(parsed);
}

// The writer was made before this store and goes after it: what is pending is written now.
UserDefaults::~UserDefaults() { m_writes.flush(m_path); }

UserDefaults& UserDefaults::standard() { return Environment::current().get<UserDefaults>(); }

Json UserDefaults::objectForKey(std::string_view key) const
{
    {
        std::lock_guard lock(m_mutex);
        if (auto* found = m_values.find(key))
            return *found;
    }
    if (key == kUserDefaultsLanguagesKey) {
        Json languages = Json::array();
        for (auto& language : m_environment.get<DeviceProfile>().preferredLanguages())
            languages.pushBack(language);
        return languages;
    }
    return Json::missing();
}

Str UserDefaults::stringForKey(std::string_view key) const { return objectForKey(key).str(); }

std::int64_t UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).int64Value(); }

double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }

bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }

Json UserDefaults::arrayForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    return value.isArray() ? value : Json::missing();
}

Json UserDefaults::dictionaryForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    return value.isObject() ? value : Json::missing();
}

std::optional<double> UserDefaults::dateForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (!value.isNumber() || value.isBool())
        return std::nullopt;
    return value.doubleValue();
}

void UserDefaults::setObject(std::string_view key, Json value)
{
    {
        std::lock_guard lock(m_mutex);
        if (value.isMissing())
            m_values.erase(key);
        else
            m_values.set(key, std::move(value));
    }
    changed();
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_values.erase(key))
            return;
    }
    changed();
}

// Called without the lock: the writer may be running the contents of an earlier change.
void UserDefaults::changed()
{
    m_writes.write(m_path, [this] {
        std::lock_guard lock(m_mutex);
        return m_values.dump();
    });
}

bool UserDefaults::synchronize() { return m_writes.flush(m_path); }

Json UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(m_mutex);
    return m_values;
}

}
