/*
 * Takes a user's feedback on one of their rebate applications and stores it. The single handler
 * works as a chain of checks (session, ownership of the application, required texts, lengths) that
 * returns at the first failure, so the write at its end runs only for a complete request.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/UserText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

// The description's bound, as the form cuts it.
constexpr std::size_t feedbackDescriptionLimit = 128;
constexpr std::size_t feedbackEmailLimit = 100;

// Gives nothing for empty, signed or non-numeric text, and leaves it to the caller whether that is
// an error.
std::optional<std::int64_t> feedbackNumber(const std::string& text)
{
    // The cap of 12 digits keeps std::stoll within range, so it cannot throw.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// "jianglishenqing_fankuitijiao": the user's feedback on one of their own applications ("id").
Reply submitFeedback(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const auto applyId = feedbackNumber(context.request.value("id"));
    // The ID is dereferenced only after it is known to be present, because || stops at the first
    // true side. A malformed ID and another user's application get the same answer.
    if (!applyId || context.database.query("SELECT 1 FROM rebate_applications WHERE apply_id = ? AND uid = ?", { *applyId, uid }).empty())
        return Reply::error("申请记录不存在");
    const std::string description = context.request.value("fankui_shuoming");
    const std::string email = context.request.value("fankui_email");
    if (description.empty())
        return Reply::error("问题描述不能为空");
    if (email.empty())
        return Reply::error("邮箱不能为空");
    // Length is checked after emptiness, so a blank field gets its own message.
    if (!UserText::fits(description, feedbackDescriptionLimit))
        return UserText::tooLong(feedbackDescriptionLimit);
    if (!UserText::fits(email, feedbackEmailLimit))
        return UserText::tooLong(feedbackEmailLimit);
    // Unlike "id", a missing or malformed game type does not stop the feedback; it is stored as 0.
    const std::int64_t gameType = feedbackNumber(context.request.value("game_type")).value_or(0);
    // A row that clashes with an existing one on a unique key replaces it instead of failing.
    context.database.run("INSERT OR REPLACE INTO rebate_feedbacks (apply_id, uid, game_type, fankui_shuoming, fankui_email, fankui_type, addtime) "
                         "VALUES (?, ?, ?, ?, ?, 1, ?)",
        { *applyId, uid, gameType, description, email, context.clock.now() });
    return Reply::ok();
}

}

void registerRebateFeedbackActions(HandlerTable& table) { table.add("jianglishenqing_fankuitijiao", submitFeedback); }

}
