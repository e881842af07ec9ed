/*
 * Asks every five seconds for the download addresses of the games waiting in AppDelegate's queue.
 * Each tick sends up to two requests, and a usable reply is posted as a notification before its
 * game leaves the queue. A failed request or a reply without an address leaves the id queued, so a
 * later tick tries again.
 */
#include "shell/AppDelegateShell.h"

#include "api/facades/GameApi.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

void AppDelegateShell::vipDownRequestTimerAdd()
{
    // Keeps the running timer, so repeated activations do not stack timers and multiply the
    // requests.
    if (m_vipDownTimer)
        return;
    std::weak_ptr<AppDelegateShell> weakSelf = weak_from_this();
    m_vipDownTimer = Fnd::Timer::scheduled(vipDownRequestInterval, true, [weakSelf]() {
        if (auto self = weakSelf.lock())
            self->vipDownRequestTimerRun();
    });
}

void AppDelegateShell::vipDownRequestTimerRemove()
{
    if (m_vipDownTimer)
        m_vipDownTimer->invalidate();
    // Clearing the pointer is what lets vipDownRequestTimerAdd start a fresh timer later.
    m_vipDownTimer.reset();
}

void AppDelegateShell::vipDownRequestTimerRun()
{
    const auto& queue = m_app.vipDownQueue();
    if (queue.empty())
        return;
    // At most the two oldest ids per tick; copies, since a reply may change the queue.
    std::string first = queue[0];
    std::string second = queue.size() > 1 ? queue[1] : std::string();
    getPersonalUrl(first);
    // The queue is a live reference and is measured again here: if it has shrunk to one id
    // meanwhile, the second request waits for another tick.
    if (queue.size() > 1)
        getPersonalUrl(second);
}

void AppDelegateShell::getPersonalUrl(const std::string& gameId)
{
    std::weak_ptr<AppDelegateShell> weakSelf = weak_from_this();
    GameApi::getPersonalUrl(
        Fnd::Str(gameId),
        [weakSelf](const Fnd::Json& reply) {
            if (auto self = weakSelf.lock())
                self->handlePersonalUrlReply(reply);
        },
        [](const HTTPError&) { });
}

void AppDelegateShell::handlePersonalUrlReply(const Fnd::Json& reply)
{
    if (!reply["state"].isText() || reply["state"].text() != "ok")
        return;
    Fnd::logDebug([&] { return Fnd::format("dic %@", reply); });
    const Fnd::Json& downUrl = reply["data"]["down_url"];
    if (!downUrl.isText() || downUrl.text().empty() || downUrl.text() == "(null)"
        || downUrl.text().find("http") == std::string::npos)
        return;
    std::string gameId = ToolClass::dataChangeString(reply["data"]["gameid"]);
    m_environment.get<Fnd::NotificationCenter>().post(AppDelegate::vipDownRequestGameIdKey, nullptr,
        Fnd::Json::object({ { "gameid", gameId }, { "down_url", downUrl.text() } }));
    m_app.vipDownQueueRemove(gameId);
}
