#pragma once

#include "api/facades/FacadeCall.h"

#include <cstdint>
#include <string>
#include <string_view>

// The facade of customer service and messages: contact information, feedback categories and
// feedback, the message page's advert, game-change and customer-service messages, comment
// interactions, service rating and the VIP service. One static member per server action;
// texts are nil when absent (that key alone is left out), integers are sent as decimal text.
class MsgApi {
public:
    using Success = FacadeCall::Success;
    using Login = FacadeCall::Login;
    using Failure = FacadeCall::Failure;
    using Str = Fnd::Str;

    MsgApi() = delete;

    // "oldtgid" is the channel id of the app package, whatever the user's channel.
    static void getService(Success, Failure);
    // The feedback categories, without keys (suggestion pages).
    static void getSuggestQuestionType(Success, Login, Failure);
    // The feedback categories of one type (question-type picker).
    static void getSuggestQuestionType(std::int32_t type, Success, Failure);
    // The content goes trimmed of white space and line breaks at both ends.
    static void submitSuggest(const Str& content, const Str& qqNumber, const Str& cateId, Success, Login, Failure);
    // Each value written as text (nil: "(null)"); the builder's "token" of the logged-in user
    // replaces the token argument.
    static void submitSuggest(const Str& username, const Str& token, const Str& content, const Str& qqNumber, const Str& cateId,
        Success, Failure);
    static void getMsgAdver(Success, Failure);
    static void gameDevelopMsg(const Str& logtime, Success, Login, Failure);
    static void gameServiceMsg(const Str& msgId, Success, Failure);
    static void getInteractionMessage(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getNeedScoreServiceList(Success, Login, Failure);
    static void scoreService(std::int32_t kid, std::int32_t type, const Str& remark, Success, Login, Failure);
    static void userApplyVIPService(const Str& qq, const Str& weixin, Success, Login, Failure);
    static void getVIPInfo(Success, Failure);
    static void getQuestionList(Success, Failure);

    // The text without white space and line breaks (Unicode White_Space) at either end.
    static std::string trimmedText(std::string_view text);
};
