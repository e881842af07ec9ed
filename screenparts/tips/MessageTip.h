#pragma once

#include "platform/foundation/Json.h"

#include <functional>

// The unread-message tip shared by the Home and Me tabs: the unread kinds of the local message
// table and the storing of fetched messages.
class MessageTip {
public:
    // Whether the current user's rows (and the rows for everybody, uid 0) of this kind hold an
    // unread message.
    static bool isNewMsg(int kind);
    // The number of kinds (0 to 4) holding an unread message; the root tab bar's dot follows it.
    static int unreadKinds();
    // Stores each message of the list unread (a message already stored is not stored again),
    // all in one transaction, on the work queue. Then, on the main thread: with keepServiceMid,
    // "serviceMid" becomes the largest id received (when the messages were stored); `stored` runs.
    static void storeMessages(const Fnd::Json& list, bool keepServiceMid, std::function<void()> stored = {});
    // "msg_kefumsg" after the stored "serviceMid" ("0" when none); stores what an "ok" reply
    // lists, then runs afterReply on any reply (once stored; not on a transport failure).
    static void getServiceMsg(std::function<void()> afterReply = {});
    // "msg_gamechange" since the stored "logtime4" ("0" when none), for a logged-in user only.
    // An "ok" reply moves "logtime4" to the time of sending, stores what it lists and then runs
    // afterReply; another state is toasted; "no_login" runs onLogin.
    static void getGameDevelopMsg(std::function<void()> afterReply, std::function<void()> onLogin);
};
