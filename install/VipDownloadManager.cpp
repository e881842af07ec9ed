/*
 * Keeps an ordered list of ids in the user defaults, with no copy in memory. Each change reads the
 * joined text through gameIds, edits the list and writes it back whole through storeGameIds.
 */
#include "install/VipDownloadManager.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>

VipDownloadManager& VipDownloadManager::getInstance()
{
    static VipDownloadManager manager;
    return manager;
}

std::vector<std::string> VipDownloadManager::gameIds() const
{
    std::vector<std::string> ids;
    const std::string joined = Fnd::UserDefaults::standard().stringForKey(defaultsKey).utf8();
    std::size_t start = 0;
    // "12|34" gives "12" with start moving to 3, then "34", where no further bar ends the loop. An
    // empty text gives no ids, not one empty id.
    while (start <= joined.size() && !joined.empty()) {
        std::size_t bar = joined.find('|', start);
        ids.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return ids;
}

namespace {

void storeGameIds(const std::vector<std::string>& ids)
{
    auto& defaults = Fnd::UserDefaults::standard();
    if (ids.empty()) {
        defaults.removeObjectForKey(VipDownloadManager::defaultsKey);
        return;
    }
    std::string joined;
    // The bar goes before each id but the first. gameIds splits at every bar, so an id must not
    // contain one.
    for (std::size_t i = 0; i < ids.size(); ++i)
        joined += (i ? "|" : "") + ids[i];
    defaults.setString(VipDownloadManager::defaultsKey, Fnd::Str(joined));
}

}

void VipDownloadManager::saveGameId(const Fnd::Str& gameid)
{
    auto ids = gameIds();
    if (std::find(ids.begin(), ids.end(), gameid.utf8()) != ids.end())
        return;
    ids.push_back(gameid.utf8());
    storeGameIds(ids);
}

void VipDownloadManager::removeGameId(const Fnd::Str& gameid)
{
    auto ids = gameIds();
    auto found = std::find(ids.begin(), ids.end(), gameid.utf8());
    if (found == ids.end())
        return;
    ids.erase(found);
    storeGameIds(ids);
}
