/*
 * Translates each community operation into one server call: an action name, its keys, and the way
 * the reply is handled. The calls start from communityApiCall, which attaches the user, and end in
 * a post that takes over the callbacks. Operations with a Login callback use postWithLogin, so a
 * reply can send the user to log in; the others offer only success and failure. Text written by
 * the user passes through communityEncodedText first, while ids and page numbers go as they are.
 */
#include "api/facades/CommunityApi.h"

#include "api/facades/FacadeCall.h"
#include "api/request/ApiFunc.h"
#include "platform/foundation/Text16.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// White space and line breaks: the separators of every kind, tab and the line controls.
bool communityIsBlankUnit(char16_t unit)
{
    // The cases are single UTF-16 units, so the caller can test one unit at a time without
    // decoding pairs.
    switch (unit) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0020: case 0x0085: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        // Covers the run of typographic spaces from U+2000 to U+200A. The zero width space U+200B
        // lies just outside it and is therefore kept in the text.
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

// The form of a written text on the wire: trimmed at both ends, Base64 of its UTF-8 bytes,
// every "+" written "_". Nil stays nil (the key is left out).
Fnd::Str communityEncodedText(const Fnd::Str& text)
{
    // Returned before any encoding, because an encoded nil would become an empty text and the key
    // would then be sent.
    if (text.isNil())
        return text;
    // Trimming works on UTF-16 units. No surrogate counts as blank, so a cut can't split a
    // character made of two units.
    std::u16string units = Fnd::Text16::toUtf16(text.utf8());
    std::size_t begin = 0;
    std::size_t end = units.size();
    // For text made only of blanks, begin runs up to end and the second loop stops at once. The
    // result is then an empty text, not nil, so such input is not left out like nil. Blanks inside
    // the text are untouched.
    while (begin < end && communityIsBlankUnit(units[begin]))
        ++begin;
    while (end > begin && communityIsBlankUnit(units[end - 1]))
        --end;
    std::string trimmed = Fnd::Text16::fromUtf16(std::u16string_view(units).substr(begin, end - begin));
    // The order matters: trimming has to come before Base64, where blanks are no longer visible as
    // such. "  hi " becomes "hi" and then "aGk=".
    std::string encoded = ApiFunc::base64(trimmed);
    // ">>>" encodes to "Pj4+" and is sent as "Pj4_". The underscore is not part of the standard
    // Base64 alphabet, so the receiver can undo the swap without ambiguity. "/" and "=" stay,
    // which makes this different from the URL-safe alphabet, where "_" stands for "/".
    std::replace(encoded.begin(), encoded.end(), '+', '_');
    return Fnd::Str(std::move(encoded));
}

FacadeCall communityApiCall(const char* action)
{
    // The common start of the calls below. It returns the call by value, and the temporary lives
    // until the end of the caller's full statement, so the chained keys and the final post all
    // work on a live object.
    FacadeCall call(action);
    call.withUser();
    return call;
}

// The three pages of one user's homepage lists.
void communityUserList(const char* action, std::int32_t userId, std::int32_t page, std::int32_t pagecount,
    CommunityApi::Success success, CommunityApi::Login login, CommunityApi::Failure failure)
{
    // The user id here names whose list is read and is passed by the caller, separately from the
    // user that communityApiCall attaches. Only the action differs between the three lists, so a
    // change here affects all of them.
    communityApiCall(action)
        .key("user_id", userId)
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

}

void CommunityApi::getMyTrackList(std::int32_t userId, std::int32_t page, Success success, Login login, Failure failure)
{
    // Built separately from the other per-user lists because this action takes no "pagecount".
    communityApiCall("community_game_track")
        .key("user_id", userId)
        .key("page", page)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::addComment(const Fnd::Str& content, const Fnd::Str& gameid, const HTTP::Images& imgAry, const Fnd::Str&,
    Success success, Failure failure)
{
    // Sent through postImage because a comment can carry pictures. The unnamed text parameter is
    // ignored, so whatever a caller passes there never reaches the server. There is no Login
    // callback on this route.
    communityApiCall("comment_add")
        .key("content", communityEncodedText(content))
        .key("gameid", gameid)
        .postImage(imgAry, std::move(success), std::move(failure));
}

void CommunityApi::getCommentList(const Fnd::Str& gameid, std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    // Cleaned is requested here and for the question list and question detail; the remaining calls
    // keep the default wrapper.
    communityApiCall("comment_game_list")
        .key("gameid", gameid)
        .key("page", page)
        .key("pagecount", pagecount)
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void CommunityApi::giveCommentZan(const Fnd::Str& cid, Success success, Login login, Failure failure)
{
    communityApiCall("comment_like").key("cid", cid).silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::giveReplyZan(const Fnd::Str& rid, Success success, Login login, Failure failure)
{
    communityApiCall("comment_reply_like").key("rid", rid).silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::replyToCommentOrReply(const Fnd::Str& content, const Fnd::Str& cid, const Fnd::Str& rid, Success success, Login login,
    Failure failure)
{
    // "cid" is passed for both kinds of reply, and "torid" names the reply being answered. A
    // caller answering the comment itself has no such reply, and a nil rid follows the rule that
    // nil leaves its key out.
    communityApiCall("comment_reply_add")
        .key("cid", cid)
        .key("content", communityEncodedText(content))
        .key("torid", rid)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::getCommentDetail(const Fnd::Str& cid, Success success, Failure failure)
{
    communityApiCall("comment_info").key("cid", cid).shown().post(std::move(success), std::move(failure));
}

void CommunityApi::getReplyList(const Fnd::Str& cid, std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    communityApiCall("comment_reply_list")
        .key("cid", cid)
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .post(std::move(success), std::move(failure));
}

void CommunityApi::getMyCommentList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success success, Login login,
    Failure failure)
{
    // Passes through to communityUserList, moving the callbacks on; they must not be used here
    // after the call.
    communityUserList("comment_user_list", userId, page, pagecount, std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::getMyQuestionList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success success, Login login,
    Failure failure)
{
    communityUserList("comment_my_question_list", userId, page, pagecount, std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::getMyAnswerList(std::int32_t userId, std::int32_t page, std::int32_t pagecount, Success success, Login login,
    Failure failure)
{
    communityUserList("comment_my_answer_list", userId, page, pagecount, std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::getGameQuestionList(const Fnd::Str& gameid, std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    communityApiCall("comment_game_question_list")
        .key("gameid", gameid)
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void CommunityApi::userAskGameQuestion(const Fnd::Str& gameid, const Fnd::Str& content, Success success, Login login, Failure failure)
{
    // The question text gets the same encoding as comments, replies and answers; a new operation
    // that sends written text needs it too, or the server would receive two different forms.
    communityApiCall("comment_question_add")
        .key("gameid", gameid)
        .key("content", communityEncodedText(content))
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::getGameQuestionDetail(std::int32_t qid, Success success, Failure failure)
{
    // Questions and answers are identified by 32-bit integers, unlike comments and replies, whose
    // ids are texts.
    communityApiCall("comment_question_info")
        .key("qid", qid)
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void CommunityApi::userAnswerGameQuestion(std::int32_t qid, const Fnd::Str& content, Success success, Login login, Failure failure)
{
    communityApiCall("comment_answer_add")
        .key("qid", qid)
        .key("content", communityEncodedText(content))
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::giveAnswerZan(std::int32_t aid, Success success, Login login, Failure failure)
{
    communityApiCall("comment_answer_like").key("aid", aid).silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::inviteAnswer(Success success, Login login, Failure failure)
{
    // Carries no key of its own, so the request names neither a question nor a person to invite;
    // apart from the action it holds only what communityApiCall attaches.
    communityApiCall("comment_answer_invite").silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void CommunityApi::solvedQuestion(std::int32_t qid, Success success, Login login, Failure failure)
{
    communityApiCall("comment_question_solve").key("qid", qid).silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}
