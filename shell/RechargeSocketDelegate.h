#pragma once

#include <string>

class RechargeSocket;

// Told of the recharge WebSocket's events, on the main run loop. Calls stop once the client
// has closed the socket itself.
class RechargeSocketDelegate {
public:
    virtual ~RechargeSocketDelegate() = default;
    virtual void webSocketDidOpen(RechargeSocket&) { }
    virtual void webSocketDidFail(RechargeSocket&, const std::string& /*error*/) { }
    virtual void webSocketDidClose(RechargeSocket&, int /*code*/, const std::string& /*reason*/, bool /*wasClean*/) { }
    virtual void webSocketDidReceivePong(RechargeSocket&) { }
    virtual void webSocketDidReceiveMessage(RechargeSocket&, const std::string& /*text*/) { }
};
