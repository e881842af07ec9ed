#include "screenparts/install/VipDownloadManager.h"

#include "api/facades/UserApi.h"
#include "api/request/GIKeychain.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/install/InstallLink.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace {

bool isUsableId(const std::string& id)
{
    return !id.empty() && id != "(null)";
}

void storeGameIds(const std::vector<std::string>& ids)
{
    auto& defaults = Fnd::UserDefaults::standard();
    if (ids.empty()) {
        defaults.removeObjectForKey(VipDownloadManager::defaultsKey);
        return;
    }
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i)
        joined += (i ? "|" : "") + ids[i];
    defaults.setString(VipDownloadManager::defaultsKey, Fnd::Str(joined));
}

}

VipDownloadManager::VipDownloadManager(Fnd::Environment&) { }

VipDownloadManager::~VipDownloadManager()
{
    if (managerTimer)
        managerTimer->invalidate();
}

VipDownloadManager& VipDownloadManager::getInstance()
{
    return Fnd::Environment::current().get<VipDownloadManager>();
}

std::vector<std::string> VipDownloadManager::gameIds() const
{
    std::vector<std::string> ids;
    Fnd::Json stored = Fnd::UserDefaults::standard().objectForKey(defaultsKey);
    if (!stored.isText())
        return ids;
    const std::string joined = stored.text();
    if (!isUsableId(joined))
        return ids;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = joined.find('|', start);
        ids.push_back(joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return ids;
}

void VipDownloadManager::saveGameId(const Fnd::Str& gameid)
{
    auto ids = gameIds();
    const std::string id = gameid.isNil() ? std::string() : gameid.utf8();
    if (!isUsableId(id) || std::find(ids.begin(), ids.end(), id) != ids.end())
        return;
    ids.push_back(id);
    storeGameIds(ids);
}

void VipDownloadManager::removeGameId(const Fnd::Str& gameid)
{
    auto ids = gameIds();
    auto found = std::find(ids.begin(), ids.end(), gameid.isNil() ? std::string() : gameid.utf8());
    if (found == ids.end())
        return;
    ids.erase(found);
    storeGameIds(ids);
}

std::string VipDownloadManager::getGameId() const
{
    auto ids = gameIds();
    return ids.empty() ? std::string() : ids.front();
}

void VipDownloadManager::start()
{
    if (managerTimer)
        return;
    managerTimer = Fnd::Timer::scheduled(5, true, std::function<void()>([] { VipDownloadManager::getInstance().manager(); }));
}

void VipDownloadManager::manager()
{
    std::string gameid = getGameId();
    if (isUsableId(gameid))
        downloadGame(gameid);
}

void VipDownloadManager::downloadGame(const std::string& gameid)
{
    Fnd::Json item = GIKeychain::getKeychainDataForKey(pollUdidItemKey);
    Fnd::Str udid("");
    if (item.isObject()) {
        Fnd::Json value = item["udid"];
        if (value.isMissing() || value.isNull())
            return;
        udid = Fnd::Str(ToolClass::dataChangeString(value));
    }
    if (!isUsableId(udid.utf8()))
        return;
    UserApi::getGameDownloadInfo(Fnd::Str(gameid), udid, [gameid](const Fnd::Json& reply) {
        if (ToolClass::dataChangeString(reply["state"]) != "ok")
            return;
        VipDownloadManager::getInstance().removeGameId(Fnd::Str(gameid));
        if (auto current = ToolClass::getCurrentVC())
            InstallLink::loadHidden(ToolClass::dataChangeString(reply["data"]["down_url"]), current->view(), "member download poll");
    }, [](const auto&) { }, [](const auto&) { });
}
