/*
 * Turns a row of a test table into sandbox behaviour: text becomes a JSON handler for the action,
 * and any other kind becomes a fault set on the server.
 */
#include "tests/support/ReplyKind.h"

#include "sandbox/Fault.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"

namespace TestSupport {

// Lets a string literal convert implicitly to a Reply; by way of std::string that would take two
// user-defined conversions, which C++ does not chain.
Reply::Reply(const char* body)
    : m_body(body)
{
}

Reply::Reply(std::string body)
    : m_body(std::move(body))
{
}

Reply::Reply(ReplyKind kind)
    : m_kind(kind)
{
}

std::string Reply::name() const
{
    switch (m_kind) {
    case ReplyKind::Body:
        return m_body;
    case ReplyKind::Held:
        return "held";
    case ReplyKind::ServerError:
        return "server error";
    case ReplyKind::NotJson:
        return "not JSON";
    case ReplyKind::Closed:
        return "connection closed";
    }
    return {};
}

// putReply() handles Body before it calls this, so the fallback at the end serves ServerError.
static Sandbox::FaultKind faultOf(ReplyKind kind)
{
    switch (kind) {
    case ReplyKind::Held:
        return Sandbox::FaultKind::Hold;
    case ReplyKind::NotJson:
        return Sandbox::FaultKind::NotJson;
    case ReplyKind::Closed:
        return Sandbox::FaultKind::Refuse;
    case ReplyKind::Body:
    case ReplyKind::ServerError:
        break;
    }
    return Sandbox::FaultKind::ServerError;
}

void putReply(Sandbox::Server& server, const std::string& action, const Reply& reply, int times)
{
    // `times` plays no part for a body. The handler holds its own copy of the text, so `reply` may
    // be gone when a request comes.
    if (reply.kind() == ReplyKind::Body)
        server.handlers().add(action, [body = reply.body()](Sandbox::HandlerContext&) { return Sandbox::Reply::json(body); });
    else
        server.setFault({ .kind = faultOf(reply.kind()), .action = action, .times = times });
}

}
