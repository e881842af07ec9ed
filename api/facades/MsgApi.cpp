/*
 * Sends the requests for customer service, feedback and messages, and trims feedback text before
 * it goes out. A request method builds a FacadeCall, adds keys, chooses shown or silent and ends
 * with post, or with postWithLogin where the caller supplies a login callback. Wrapping is chosen
 * per action, so callers can't assume one reply form for the whole class. The trimming helpers
 * work on UTF-8: one decodes a character at a byte offset, another classifies it, and trimmedText
 * cuts the original bytes at the boundaries found.
 */
#include "api/facades/MsgApi.h"

#include "api/request/ApiFunc.h"

#include <utility>
#include <vector>

namespace {

// Covers the ASCII controls from tab to carriage return, so line feeds count, plus the wider
// Unicode spaces. A zero-width space, U+200B, lies just past the 0x2000 to 0x200A range and is
// kept.
bool msgApiIsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point that starts at `at` and its length in bytes; an invalid byte is itself.
std::pair<char32_t, size_t> msgApiDecodeAt(std::string_view text, size_t at)
{
    // Where char is signed, bytes from 0x80 up would be negative and the shifts and comparisons
    // below would fail, hence the cast.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The high bits of the lead byte give the length: 0xE3 shifted right by 4 is 0xE, so 3 bytes.
    // A continuation byte such as 0x80 matches no pattern and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Handles ASCII, an invalid lead byte and a sequence cut off by the end of the text, all as
    // one byte. The length check must come before the loop, which reads up to at + length - 1.
    if (length <= 1 || at + length > text.size())
        return { lead, 1 };
    // Strips the length marker from the lead byte: for 3 bytes the mask is 0x7F >> 3 = 0x0F, so
    // 0xE3 leaves 3.
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        // On a broken sequence just the lead byte is consumed, so the next byte gets its own
        // chance to start a character.
        if ((byte(at + i) & 0xC0) != 0x80)
            return { lead, 1 };
        // Each continuation byte adds 6 bits: E3 80 80 goes 3, 0xC0, 0x3000, the ideographic
        // space.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return { value, length };
}

}

std::string MsgApi::trimmedText(std::string_view text)
{
    // Code point boundaries, so the end can be walked back a whole character at a time.
    std::vector<std::pair<size_t, char32_t>> characters;
    // The step is the decoded length, which is at least 1 even for invalid bytes, so the loop
    // ends.
    for (size_t at = 0; at < text.size();) {
        auto [value, length] = msgApiDecodeAt(text, at);
        characters.emplace_back(at, value);
        at += length;
    }
    size_t first = 0;
    while (first < characters.size() && msgApiIsWhiteSpace(characters[first].second))
        ++first;
    size_t last = characters.size();
    // last is one past the final kept character. Stopping at first keeps the index in range when
    // the text is all white space.
    while (last > first && msgApiIsWhiteSpace(characters[last - 1].second))
        --last;
    // Empty and all-blank texts end here; past this point characters[first] is known to exist.
    if (first == last)
        return {};
    size_t begin = characters[first].first;
    // The end is the byte offset of the first character cut off, or the text size if none was. For
    // " ab" plus a line feed, first is 1 and last is 3, so bytes 1 to 3 give "ab". White space
    // inside the text stays.
    size_t end = last < characters.size() ? characters[last].first : text.size();
    return std::string(text.substr(begin, end - begin));
}

// Sent without withUser and without a login callback.
void MsgApi::getService(Success success, Failure failure)
{
    FacadeCall("kefu_info")
        .key("oldtgid", Fnd::Str(ApiFunc::gettgidByPackage()))
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void MsgApi::getSuggestQuestionType(Success success, Login login, Failure failure)
{
    FacadeCall("kefu_feedback_cate")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Unlike the overload without a type, this one shows the busy indicator, sets no wrapper and has
// no login callback.
void MsgApi::getSuggestQuestionType(std::int32_t type, Success success, Failure failure)
{
    FacadeCall("kefu_feedback_cate").key("type", type).withUser().shown().post(std::move(success), std::move(failure));
}

void MsgApi::submitSuggest(const Str& content, const Str& qqNumber, const Str& cateId, Success success, Login login, Failure failure)
{
    // The nil test comes before the text is read; a nil content stays nil, so its key is left out
    // of the request.
    Str trimmed = content.isNil() ? Str() : Str(trimmedText(content.utf8()));
    FacadeCall("kefu_feedback")
        .key("cate_id", cateId)
        .key("content", trimmed)
        .key("qq_number", qqNumber)
        .withUser()
        .silent()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void MsgApi::submitSuggest(const Str& username, const Str& token, const Str& content, const Str& qqNumber, const Str& cateId,
    Success success, Failure failure)
{
    // described() turns nil into the text "(null)", so these keys are sent even for absent values,
    // where the other overload would drop them. This overload doesn't trim the content either.
    FacadeCall("kefu_feedback")
        .key("cate_id", Str(cateId.described()))
        .key("content", Str(content.described()))
        .key("qq_number", Str(qqNumber.described()))
        .key("token", Str(token.described()))
        .key("username", Str(username.described()))
        .withUser()
        .shown()
        .post(std::move(success), std::move(failure));
}

void MsgApi::getMsgAdver(Success success, Failure failure)
{
    FacadeCall("msg_msgad").shown().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

// The log time is passed on as text without being parsed; nil leaves the key out.
void MsgApi::gameDevelopMsg(const Str& logtime, Success success, Login login, Failure failure)
{
    FacadeCall("msg_gamechange")
        .key("logtime", logtime)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void MsgApi::gameServiceMsg(const Str& msgId, Success success, Failure failure)
{
    FacadeCall("msg_kefumsg").key("id", msgId).withUser().silent().post(std::move(success), std::move(failure));
}

void MsgApi::getInteractionMessage(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    FacadeCall("comment_user_interaction")
        .key("page", page)
        .key("pagecount", pagecount)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void MsgApi::getNeedScoreServiceList(Success success, Login login, Failure failure)
{
    FacadeCall("kefu_list")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Neither number is checked against a range here, and a nil remark drops that key while the others
// still go.
void MsgApi::scoreService(std::int32_t kid, std::int32_t type, const Str& remark, Success success, Login login, Failure failure)
{
    FacadeCall("kefu_opinion")
        .key("kid", kid)
        .key("type", type)
        .key("remark", remark)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void MsgApi::userApplyVIPService(const Str& qq, const Str& weixin, Success success, Login login, Failure failure)
{
    FacadeCall("vip_kefu_apply")
        .key("qq", qq)
        .key("weixin", weixin)
        .withUser()
        .silent()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Takes the plain transport, so the caller has no login callback, although the user fields are
// requested.
void MsgApi::getVIPInfo(Success success, Failure failure)
{
    FacadeCall("vip_kefu_info").withUser().silent().post(std::move(success), std::move(failure));
}

void MsgApi::getQuestionList(Success success, Failure failure)
{
    FacadeCall("kefu_question_info").withUser().shown().post(std::move(success), std::move(failure));
}
