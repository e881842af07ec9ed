#pragma once

#include "sandbox/Forward.h"

#include <string>

namespace TestSupport {

// How the sandbox answers one action in a row of a test table.
enum class ReplyKind {
    Body, // the action's handler answers with the row's body
    Held, // the reply waits until the test releases it
    ServerError, // HTTP 500
    NotJson, // a plain text body
    Closed, // the connection is closed without an answer
};

// A table row's reply: a body (from a string) or one of the sandbox's faults (from a kind).
class Reply {
public:
    Reply(const char* body);
    Reply(std::string body);
    Reply(ReplyKind kind);

    ReplyKind kind() const { return m_kind; }
    const std::string& body() const { return m_body; }
    bool isHeld() const { return m_kind == ReplyKind::Held; }
    // The row's trace text: the body, or what the fault does.
    std::string name() const;

private:
    ReplyKind m_kind { ReplyKind::Body };
    std::string m_body;
};

// Puts `reply` on `action`: a body becomes the action's handler; a fault applies to its next
// `times` requests (-1: until the test clears the faults).
void putReply(Sandbox::Server& server, const std::string& action, const Reply& reply, int times = 1);

}
