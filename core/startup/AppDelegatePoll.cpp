/*
 * Keeps a persistent queue of game ids and asks the server for each one's package address. An id
 * enters through personalGameAdd, which saves the queue and sends the first request; while the
 * timer runs, its ticks ask again for the ids at the front. A reply with a usable address is
 * posted as a notification, under the same string that keys the saved queue, and takes its id out
 * of the queue. Ids without such a reply stay queued, and restoreVipDownQueue can bring them back
 * in a later process.
 */
#include "core/startup/AppDelegate.h"

#include "api/facades/GameApi.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

void AppDelegate::restoreVipDownQueue()
{
    // Clearing first makes this a replacement, so a repeated call does not double the ids. If the
    // stored value is not an array, the queue stays empty.
    m_vipDownQueue.clear();
    Fnd::Json stored = m_environment.get<Fnd::UserDefaults>().arrayForKey(vipDownRequestGameIdKey);
    if (!stored.isArray())
        return;
    for (const auto& item : stored.items()) {
        if (item.isText())
            m_vipDownQueue.push_back(item.text());
    }
}

void AppDelegate::saveVipDownQueue()
{
    Fnd::Json list = Fnd::Json::array();
    for (const auto& gameId : m_vipDownQueue)
        list.push_back(gameId);
    m_environment.get<Fnd::UserDefaults>().setObject(vipDownRequestGameIdKey, std::move(list));
}

bool AppDelegate::personalGameAdd(const std::string& gameId)
{
    if (std::find(m_vipDownQueue.begin(), m_vipDownQueue.end(), gameId) != m_vipDownQueue.end()) {
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("该游戏包正在准备中，请等待！"));
        return true;
    }
    // Queued before the request goes out, because the reply handler looks the id up in the queue
    // to remove it.
    m_vipDownQueue.push_back(gameId);
    saveVipDownQueue();
    getPersonalUrl(gameId);
    return false;
}

void AppDelegate::vipDownRequestTimerAdd()
{
    // A timer that already exists is kept, so repeated calls never set two of them polling side by
    // side.
    if (m_vipDownTimer)
        return;
    // The delegate owns the timer and the timer holds this callback, so a strong capture would
    // keep both alive in a cycle.
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    m_vipDownTimer = Fnd::Timer::scheduled(vipDownRequestInterval, true, [weakSelf]() {
        if (auto self = weakSelf.lock())
            self->vipDownRequestTimerRun();
    });
}

void AppDelegate::vipDownRequestTimerRemove()
{
    if (m_vipDownTimer)
        m_vipDownTimer->invalidate();
    // The reset matters as much as the invalidation: vipDownRequestTimerAdd starts a timer only
    // while this pointer is null.
    m_vipDownTimer.reset();
}

void AppDelegate::vipDownRequestTimerRun()
{
    if (m_vipDownQueue.empty())
        return;
    // At most the two oldest ids per tick; copies, since a reply may change the queue.
    std::string first = m_vipDownQueue[0];
    std::string second = m_vipDownQueue.size() > 1 ? m_vipDownQueue[1] : std::string();
    getPersonalUrl(first);
    // The size is read again because the first request may already have changed the queue: if [a,
    // b] has shrunk to [b], b waits for the next tick.
    if (m_vipDownQueue.size() > 1)
        getPersonalUrl(second);
}

void AppDelegate::getPersonalUrl(const std::string& gameId)
{
    std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
    GameApi::getPersonalUrl(
        Fnd::Str(gameId),
        [weakSelf](const Fnd::Json& reply) {
            if (auto self = weakSelf.lock())
                self->handlePersonalUrlReply(reply);
        },
        [](const HTTPError&) { });
}

void AppDelegate::handlePersonalUrlReply(const Fnd::Json& reply)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok")
        return;
    Fnd::log(Fnd::format("dic %@", reply));
    const Fnd::Json& downUrl = reply["data"]["down_url"];
    if (!downUrl.isText() || downUrl.text().empty() || downUrl.text() == "(null)"
        || downUrl.text().find("http") == std::string::npos)
        return;
    // The id is taken from the reply, not from the request, so the reply alone decides which entry
    // is removed.
    std::string gameId = ToolClass::dataChangeString(reply["data"]["gameid"]);
    m_environment.get<Fnd::NotificationCenter>().post(vipDownRequestGameIdKey, nullptr,
        Fnd::Json::object({ { "gameid", gameId }, { "down_url", downUrl.text() } }));
    auto found = std::find(m_vipDownQueue.begin(), m_vipDownQueue.end(), gameId);
    // With [a, b, c], removing a moves c into the two places a tick asks for. An id no longer
    // queued is skipped here, though its address has already been posted.
    if (found != m_vipDownQueue.end())
        m_vipDownQueue.erase(found);
    saveVipDownQueue();
}
