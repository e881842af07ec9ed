// The recharge socket's WebSocket handshake, once TLS is up; pongs are heard from here on.
#include "shell/RechargeSocketImpl.h"

#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

// Upgrades the TLS stream to a WebSocket, then lets queued writes through and starts the read
// loop.
void RechargeSocket::Impl::handshake()
{
    auto self = shared_from_this();
    // The websocket stream keeps its own timeouts from here; connect()'s 30-second deadline would
    // otherwise cut off a live connection.
    rsBeast::get_lowest_layer(*stream).expires_never();
    stream->set_option(rsBeast::websocket::stream_base::timeout::suggested(rsBeast::role_type::client));
    // Weak, since the stream stores this callback and the Impl owns the stream.
    stream->control_callback([weak = weak_from_this()](rsBeast::websocket::frame_type kind, rsBeast::string_view) {
        if (kind != rsBeast::websocket::frame_type::pong)
            return;
        if (auto self = weak.lock())
            self->deliver(Event::Pong);
    });
    // Port 443 is left out of the Host header; port 8443 gives "host:8443".
    std::string host = endpoint.host + (endpoint.port == "443" ? "" : ":" + endpoint.port);
    stream->async_handshake(host, endpoint.target, [self](rsBeast::error_code error) {
        if (error)
            return self->fail("WebSocket handshake", error);
        // Set before writeNext(), which returns at once while isOpen is false.
        self->isOpen = true;
        self->state = RechargeSocket::State::Open;
        self->deliver(Event::Open);
        self->read();
        self->writeNext();
    });
}
