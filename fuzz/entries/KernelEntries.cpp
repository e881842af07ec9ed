#include "fuzz/entries/FuzzEntries.h"

#include "kernel/models/RechargeSocketMessage.h"
#include "kernel/util/IncomingURL.h"
#include "kernel/util/SDKHandoffText.h"

#include <cstdlib>
#include <string_view>

namespace FuzzEntries {

// A text from the recharge WebSocket's server: an order it announces is found once in a list
// that holds it, and only that one number leaves the list.
int rechargeSocketMessage(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto order = RechargeSocketMessage::announcedOrder(text);
    if (!order)
        return 0;
    auto match = RechargeSocketMessage::removeOrder(Fnd::Json::array({ "1", Fnd::Json(*order), "2" }), *order);
    if (!match.found || match.remaining.size() != 2)
        std::abort();
    return 0;
}

namespace {
void checkHandoff(std::string_view text)
{
    auto handoff = SDKHandoffText::decode(text);
    if (!handoff.dictionary.isMissing() && !handoff.dictionary.isObject())
        std::abort();
    if (!handoff.scheme.isNil() && handoff.scheme.utf8().find('/') != std::string::npos)
        std::abort();
}
}

// A URL handed to the client: its kind and piece, and the hand-off text it carries decoded as
// the home tab does; the input is also decoded as a hand-off text of its own.
int incomingURL(const uint8_t* data, size_t size)
{
    static const IncomingURL::Schemes schemes { "vrelgame1", "wxfuzz", "1000" };
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto incoming = IncomingURL::classify(text, schemes);
    switch (incoming.kind) {
    case IncomingURL::Kind::H5PayResult:
        break;
    case IncomingURL::Kind::SdkHandoff:
        if (!incoming.piece.isNil()) {
            if (incoming.piece.utf8().find("sdk/") != std::string::npos)
                std::abort();
            checkHandoff(incoming.piece.utf8());
        }
        break;
    case IncomingURL::Kind::DeviceUdid:
        if (!incoming.piece.isNil() && !IncomingURL::isDeviceUdidForm(incoming.piece.utf8()))
            std::abort();
        break;
    default:
        if (!incoming.piece.isNil())
            std::abort();
    }
    checkHandoff(text);
    return 0;
}

}
