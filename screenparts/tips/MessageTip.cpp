/*
 * Fetches messages from the server, stores them locally and counts the kinds with unread ones.
 * Both fetches pass their lists to storeMessages, which writes on the work queue and returns a
 * follow-up that updates the defaults and calls back. Each fetch keeps its own marker of progress:
 * "serviceMid" is an id that moves after a successful commit, "logtime4" a time that moves on an
 * "ok" reply. The unread methods read the table afresh, so callers ask again once the callback has
 * run.
 */
#include "screenparts/tips/MessageTip.h"

#include "api/facades/MsgApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/MsgModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

bool MessageTip::isNewMsg(int kind)
{
    auto user = TempData::getuserdata();
    DBHelper database;
    database.inittables();
    // Uid 0 stands for everybody's messages, so without a user only those are asked for.
    auto rows = database.getTypeMsg(kind, user ? user->uid : 0);
    bool unread = false;
    // One unread row settles the answer, so the loop stops there; no rows at all means nothing is
    // unread.
    while (rows.next())
        if (rows.intForColumn("read") == 0) {
            unread = true;
            break;
        }
    database.close();
    return unread;
}

int MessageTip::unreadKinds()
{
    int kinds = 0;
    for (int kind = 1; kind <= 4; ++kind)
        kinds += isNewMsg(kind) ? 1 : 0;
    // The dot is updated only when a root tab bar exists; the count is returned either way.
    if (auto tabs = RootTabBar::current())
        tabs->setRedDotLabel(kinds);
    return kinds;
}

void MessageTip::storeMessages(const Fnd::Json& list, bool keepServiceMid, std::function<void()> stored)
{
    // Taken before the job starts, so that the database opened on the work queue belongs to the
    // same environment as the caller.
    Fnd::Environment& environment = Fnd::Environment::current();
    // One copy of the list here (a const capture would be copied again as the job moves).
    Fnd::Json entries = list;
    environment.get<Fnd::WorkQueue>().submit("store messages", [&environment, entries = std::move(entries), keepServiceMid, stored]() -> std::function<void()> {
        std::vector<std::shared_ptr<MsgModel>> messages;
        messages.reserve(entries.size());
        // Stays empty when no entry is an object, which keeps an empty reply from moving
        // "serviceMid".
        std::optional<int> largest;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Fnd::Json& entry = entries[i];
            if (!entry.isObject())
                continue;
            auto message = MsgModel::modelWithDict(entry);
            // Turns a jump object back into JSON text for the model's text field; other forms stay
            // as modelWithDict left them.
            if (entry["jump"].isObject())
                message->jump = Fnd::Str(ToolClass::dictionaryToJson(entry["jump"]));
            // The first message supplies the starting value, so ids 7, 12, 9 give 12. The id has
            // to be read before the message is moved into the list.
            largest = std::max(largest.value_or(message->mid), message->mid);
            messages.push_back(std::move(message));
        }
        DBHelper database(environment);
        database.inittables();
        const bool committed = database.addmsgsWithMid(messages);
        database.close();
        // Carries only the results out of the job; the defaults and the callback are handled in
        // this returned function, not on the work queue.
        return [committed, keepServiceMid, largest, stored] {
            auto& defaults = Fnd::UserDefaults::standard();
            // "serviceMid" is the largest id received, whatever the order of the reply, and
            // moves only once its messages are stored.
            if (committed && keepServiceMid && largest && *largest > defaults.integerForKey("serviceMid"))
                defaults.setString("serviceMid", Fnd::Str(Fnd::format("%d", *largest)));
            // Runs after a failed commit as well, so it signals that the attempt is over, not that
            // the messages are there.
            if (stored)
                stored();
        };
    });
}

void MessageTip::getServiceMsg(std::function<void()> afterReply)
{
    Fnd::Str last = Fnd::UserDefaults::standard().stringForKey("serviceMid");
    MsgApi::gameServiceMsg(last.isNil() || last.utf8().empty() ? Fnd::Str("0") : last,
        [afterReply = std::move(afterReply)](const Fnd::Json& reply) {
            // With a list to store, afterReply is handed on and waits for the storing; otherwise
            // it runs straight away. Passing true lets the largest id become the start of the next
            // request.
            if (ToolClass::dataChangeString(reply["state"]) == "ok" && reply["data"].isArray())
                storeMessages(reply["data"], true, afterReply);
            else if (afterReply)
                afterReply();
        },
        [](const HTTPError&) { });
}

void MessageTip::getGameDevelopMsg(std::function<void()> afterReply, std::function<void()> onLogin)
{
    if (!TempData::getuserdata())
        return;
    auto& defaults = Fnd::UserDefaults::standard();
    Fnd::Str previous = defaults.stringForKey("logtime4");
    Fnd::Str since = previous.isNil() || previous.utf8().empty() ? Fnd::Str("0") : previous;
    // Taken before the request goes out, so a message created while it is under way still falls
    // into the next window. Using the time of the reply could skip it.
    const std::int64_t sentAt = ToolClass::getCurrentTime();
    MsgApi::gameDevelopMsg(since,
        [afterReply = std::move(afterReply), sentAt](const Fnd::Json& reply) {
            // Leaves "logtime4" alone, so the next call asks for the same window again; afterReply
            // does not run here.
            if (ToolClass::dataChangeString(reply["state"]) != "ok") {
                ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            // The window moves on only once its messages have arrived.
            Fnd::UserDefaults::standard().setString("logtime4", Fnd::Str(std::to_string(sentAt)));
            if (reply["data"].isArray())
                storeMessages(reply["data"], false, afterReply);
            else if (afterReply)
                afterReply();
        },
        [onLogin = std::move(onLogin)](const Fnd::Json&) {
            if (onLogin)
                onLogin();
        },
        [](const HTTPError&) { });
}
