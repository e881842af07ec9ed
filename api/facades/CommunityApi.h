#pragma once

#include "api/transport/HTTP.h"
#include "platform/foundation/Str.h"

#include <cstdint>

// The community actions: comments on games with their replies and likes, questions and
// answers, and the lists of a user's homepage. Texts that users write go out trimmed and
// encoded (Base64 of the UTF-8 text, "+" written "_"). Every method sends one request and
// returns; the outcome arrives through the blocks, any of which may be empty. Never
// instantiated; main thread.
class CommunityApi {
public:
    using Success = HTTP::Success;
    using Login = HTTP::Login;
    using Failure = HTTP::Failure;

    CommunityApi() = delete;

    static void getMyTrackList(std::int32_t userId, std::int32_t page, Success, Login, Failure);

    // A new comment with its pictures: a multipart upload, no indicator, no login block; the
    // reply reaches success as decoded, not cleaned. `cid` is not sent.
    static void addComment(const Fnd::Str& content, const Fnd::Str& gameid, const HTTP::Images& imgAry, const Fnd::Str& cid,
        Success, Failure);
    // Reply cleaned.
    static void getCommentList(const Fnd::Str& gameid, std::int32_t page, std::int32_t pagecount, Success, Failure);
    static void giveCommentZan(const Fnd::Str& cid, Success, Login, Failure);
    static void giveReplyZan(const Fnd::Str& rid, Success, Login, Failure);
    // Replies to the comment `cid`, or to its reply `rid` when that is not empty.
    static void replyToCommentOrReply(const Fnd::Str& content, const Fnd::Str& cid, const Fnd::Str& rid, Success, Login, Failure);
    static void getCommentDetail(const Fnd::Str& cid, Success, Failure);
    static void getReplyList(const Fnd::Str& cid, std::int32_t page, std::int32_t pagecount, Success, Failure);

    static void getMyCommentList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getMyQuestionList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getMyAnswerList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success, Login, Failure);

    // Reply cleaned.
    static void getGameQuestionList(const Fnd::Str& gameid, std::int32_t page, std::int32_t pagecount, Success, Failure);
    static void userAskGameQuestion(const Fnd::Str& gameid, const Fnd::Str& content, Success, Login, Failure);
    // Reply cleaned.
    static void getGameQuestionDetail(std::int32_t qid, Success, Failure);
    static void userAnswerGameQuestion(std::int32_t qid, const Fnd::Str& content, Success, Login, Failure);
    static void giveAnswerZan(std::int32_t aid, Success, Login, Failure);
    static void inviteAnswer(Success, Login, Failure);
    static void solvedQuestion(std::int32_t qid, Success, Login, Failure);
};
