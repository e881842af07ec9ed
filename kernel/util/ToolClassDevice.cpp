/*
 * Maps hardware identifiers to readable model names and keeps a daily counter per game in the user
 * defaults. The counter is one JSON object under externalSignUseDataKey, with the day under
 * "singDate" and each game's count as text under its id. isDownExternalSign only reads it, and
 * addDownExternalSign is what raises a count, so checking alone uses nothing up. Both must build
 * the day and the game key in the same way, or the check would miss what was added.
 */
#include "kernel/util/ToolClass.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

#include <utility>

namespace {

// Both views point at string literals, which live as long as the program, so an entry owns
// nothing.
struct ToolClassDeviceName {
    std::string_view identifier;
    std::string_view name;
};

// Searched by exact match, and no identifier occurs twice, so the order of the rows does not
// affect the result. Names are returned as spelled here, underscores included.
constexpr ToolClassDeviceName toolClassDeviceNames[] = {
    { "iPhone3,1", "iPhone 4" },
    { "iPhone3,2", "iPhone 4" },
    { "iPhone3,3", "iPhone 4" },
    { "iPhone4,1", "iPhone 4S" },
    { "iPhone5,1", "iPhone 5" },
    { "iPhone5,2", "iPhone 5 (GSM+CDMA)" },
    { "iPhone5,3", "iPhone 5c (GSM)" },
    { "iPhone5,4", "iPhone 5c (GSM+CDMA)" },
    { "iPhone6,1", "iPhone 5s (GSM)" },
    { "iPhone6,2", "iPhone 5s (GSM+CDMA)" },
    { "iPhone7,1", "iPhone 6 Plus" },
    { "iPhone7,2", "iPhone 6" },
    { "iPhone8,1", "iPhone 6s" },
    { "iPhone8,2", "iPhone 6s Plus" },
    { "iPhone8,4", "iPhone SE" },
    { "iPhone9,1", "iPhone 7" },
    { "iPhone9,3", "iPhone 7" },
    { "iPhone9,2", "iPhone 7 Plus" },
    { "iPhone9,4", "iPhone 7 Plus" },
    { "iPhone10,1", "iPhone_8" },
    { "iPhone10,4", "iPhone_8" },
    { "iPhone10,2", "iPhone_8_Plus" },
    { "iPhone10,5", "iPhone_8_Plus" },
    { "iPhone10,3", "iPhone X" },
    { "iPhone10,6", "iPhone X" },
    { "iPhone11,8", "iPhone XR" },
    { "iPhone11,2", "iPhone XS" },
    { "iPhone11,4", "iPhone XS Max" },
    { "iPhone11,6", "iPhone XS Max" },
    { "iPhone12,1", "iPhone 11" },
    { "iPhone12,3", "iPhone 11 Pro" },
    { "iPhone12,5", "iPhone 11 Pro Max" },
    { "iPhone12,8", "iPhone SE (2nd generation)" },
    { "iPod1,1", "iPod Touch 1G" },
    { "iPod2,1", "iPod Touch 2G" },
    { "iPod3,1", "iPod Touch 3G" },
    { "iPod4,1", "iPod Touch 4G" },
    { "iPod5,1", "iPod Touch (5 Gen)" },
    { "iPad1,1", "iPad" },
    { "iPad1,2", "iPad 3G" },
    { "iPad2,1", "iPad 2 (WiFi)" },
    { "iPad2,2", "iPad 2" },
    { "iPad2,4", "iPad 2" },
    { "iPad2,3", "iPad 2 (CDMA)" },
    { "iPad2,5", "iPad Mini (WiFi)" },
    { "iPad2,6", "iPad Mini" },
    { "iPad2,7", "iPad Mini (GSM+CDMA)" },
    { "iPad3,1", "iPad 3 (WiFi)" },
    { "iPad3,2", "iPad 3 (GSM+CDMA)" },
    { "iPad3,3", "iPad 3" },
    { "iPad3,4", "iPad 4 (WiFi)" },
    { "iPad3,5", "iPad 4" },
    { "iPad3,6", "iPad 4 (GSM+CDMA)" },
    { "iPad4,1", "iPad Air (WiFi)" },
    { "iPad4,2", "iPad Air (Cellular)" },
    { "iPad4,4", "iPad Mini 2 (WiFi)" },
    { "iPad4,5", "iPad Mini 2 (Cellular)" },
    { "iPad4,6", "iPad Mini 2" },
    { "iPad4,7", "iPad Mini 3" },
    { "iPad4,8", "iPad Mini 3" },
    { "iPad4,9", "iPad Mini 3" },
    { "iPad5,1", "iPad Mini 4 (WiFi)" },
    { "iPad5,2", "iPad Mini 4 (LTE)" },
    { "iPad5,3", "iPad Air 2" },
    { "iPad5,4", "iPad Air 2" },
    { "iPad6,3", "iPad Pro 9.7" },
    { "iPad6,4", "iPad Pro 9.7" },
    { "iPad6,7", "iPad Pro 12.9" },
    { "iPad6,8", "iPad Pro 12.9" },
    { "AppleTV2,1", "Apple TV 2" },
    { "AppleTV3,1", "Apple TV 3" },
    { "AppleTV3,2", "Apple TV 3" },
    { "AppleTV5,3", "Apple TV 4" },
    { "i386", "Simulator" },
    { "x86_64", "Simulator" },
};

// The stored count of a game; a value that is not valid text counts as 0.
int toolClassStoredCount(const Fnd::Json& record, const std::string& gameId)
{
    const Fnd::Json& value = record[gameId];
    // A count held as a JSON number also reads as 0, so whatever writes the record has to store
    // counts as text.
    if (!value.isText() || !Fnd::isValidText(value.str()))
        return 0;
    return value.intValue();
}

// A nil game id is written as "%@" shows it.
std::string toolClassGameKey(const Fnd::Str& gameId)
{
    return gameId.described();
}

}

std::string ToolClass::deviceName(std::string_view machineIdentifier)
{
    for (const auto& entry : toolClassDeviceNames) {
        if (entry.identifier == machineIdentifier)
            return std::string(entry.name);
    }
    // An identifier that is not in the table comes back unchanged, so an unlisted model shows its
    // raw identifier.
    return std::string(machineIdentifier);
}

std::string ToolClass::deviceType()
{
    return deviceName(Fnd::DeviceProfile::current().machineIdentifier());
}

bool ToolClass::isDownExternalSign(const Fnd::Str& gameId)
{
    Fnd::Json record = Fnd::UserDefaults::standard().objectForKey(externalSignUseDataKey);
    // With no usable record nothing has been counted yet, so the answer is yes.
    if (!record.isObject())
        return true;
    // A record from another day does not count against today. It is left in place here; the next
    // addDownExternalSign replaces it.
    if (dataChangeString(getObjectFromDict(record, "singDate")) != getDateFromTimestamp(getCurrentTime(), "yyyy-MM-dd"))
        return true;
    // The limit is five a day for each game: a stored "4" still passes, "5" does not.
    return toolClassStoredCount(record, toolClassGameKey(gameId)) < 5;
}

void ToolClass::addDownExternalSign(const Fnd::Str& gameId)
{
    auto& defaults = Fnd::UserDefaults::standard();
    Fnd::Json record = defaults.objectForKey(externalSignUseDataKey);
    // Taken once, so the day compared and the day stored are the same even if midnight passes
    // during the call.
    std::string today = getDateFromTimestamp(getCurrentTime(), "yyyy-MM-dd");
    std::string key = toolClassGameKey(gameId);
    Fnd::Json updated;
    if (record.isObject() && dataChangeString(getObjectFromDict(record, "singDate")) == today) {
        // Starting from the existing record keeps the counts that other games have gathered today.
        updated = record;
        // A stored "2" becomes "3"; a game not yet in today's record counts as 0 and becomes "1".
        updated.set(key, Fnd::format("%d", toolClassStoredCount(record, key) + 1));
    } else {
        // A fresh object drops the counts of all games from the earlier day, which is how the
        // daily reset happens.
        updated = Fnd::Json::object({ { "singDate", today }, { key, "1" } });
    }
    defaults.setObject(externalSignUseDataKey, std::move(updated));
}
